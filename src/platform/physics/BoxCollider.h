#pragma once

#include "platform/physics/Collider.h"

namespace lh {

// A box of the given size around its centre, aligned with its object.
class BoxCollider : public Collider {
  public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

    void Fields(FieldReader& fields) override;

  protected:
    ColliderShape BuildShape(glm::vec3 scale, bool convex) const override;
    glm::vec3 shapeCenter() const override { return center_; }

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace lh
