#pragma once

#include "platform/physics/Collider.h"

namespace lh {

// A cylinder with rounded ends along one of its object's axes. The height runs from tip to
// tip, so a capsule no taller than its diameter is a ball.
class CapsuleCollider : public Collider {
  public:
    enum class Direction { X, Y, Z };

    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    void Fields(FieldReader& fields) override;

  protected:
    ColliderShape BuildShape(glm::vec3 scale, bool convex) const override;
    glm::vec3 shapeCenter() const override { return center_; }

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace lh
