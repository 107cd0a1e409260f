#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace lh {

class Material;

// The zone around the observer in which terrain patches draw their detailed ground; a patch
// that leaves it falls back to one plain grass material.
class CheckSplat : public Component {
  public:
    // The plain material, by name.
    std::string grass;

    std::shared_ptr<Material> grassMaterial();

    void Fields(FieldReader& fields) override;

  protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    std::shared_ptr<Material> grass_;
};

}  // namespace lh
