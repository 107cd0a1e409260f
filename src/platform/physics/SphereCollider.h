#pragma once

#include "platform/physics/Collider.h"

namespace lh {

// A ball around its centre; a non-uniform scale takes the largest axis.
class SphereCollider : public Collider {
  public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldReader& fields) override;

  protected:
    ColliderShape BuildShape(glm::vec3 scale, bool convex) const override;
    glm::vec3 shapeCenter() const override { return center_; }

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace lh
