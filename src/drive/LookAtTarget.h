#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class GameObject;

// Turns its object to face a target every frame, upright; with no target it keeps its
// rotation.
class LookAtTarget : public Component {
  public:
    Ref<GameObject> target;

    void Fields(FieldReader& fields) override;

  protected:
    void LateUpdate() override;
};

}  // namespace lh
