#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace lh {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;
struct ColliderShape;

// A shape that takes part in physics. It moves with the nearest Rigidbody on its object or
// above it; with none, it is static geometry. A trigger collider does not push anything: it
// reports what enters, stays in and leaves it.
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The body this collider moves with; nullptr for static geometry.
    Rigidbody* attachedRigidbody() const;

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape's size or placement changed: the world rebuilds it before the next step.
    void ShapeChanged();

    // The Bullet shape for an object of this world scale, centred on the collider's centre.
    // A convex shape is asked for when the collider moves with a body or is a trigger. An
    // empty shape keeps the collider out of the simulation.
    virtual ColliderShape BuildShape(glm::vec3 scale, bool convex) const = 0;
    // Where the shape's centre is, in the object's own space.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    bool isTrigger_ = false;
};

}  // namespace lh
