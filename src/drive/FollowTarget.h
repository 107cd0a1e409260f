#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class GameObject;

// Keeps its object at a fixed world offset from a target (a marker floating over the cab);
// with no target it stays where it is.
class FollowTarget : public Component {
  public:
    Ref<GameObject> target;
    glm::vec3 offset{0.0f, 3.0f, 0.0f};

    void Fields(FieldReader& fields) override;

  protected:
    void LateUpdate() override;
};

}  // namespace lh
