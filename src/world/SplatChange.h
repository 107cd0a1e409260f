#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace lh {

class Material;

// A terrain patch (its object on physics layer kLayer) with a detailed ground that is drawn
// only while the patch is inside a CheckSplat zone.
class SplatChange : public Component {
  public:
    static constexpr int kLayer = 10;

    // The detailed material set, by material name.
    std::vector<std::string> materials;

    // The detailed set as the renderer knows it, looked up once.
    const std::vector<std::shared_ptr<Material>>& detailedMaterials();

    void Fields(FieldReader& fields) override;

  private:
    std::vector<std::shared_ptr<Material>> resolved_;
    bool isResolved_ = false;
};

}  // namespace lh
