#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace lh {

class PhysicsWorld;
struct BodyRecord;

// How a push is given: a force (newtons) or an acceleration acts over the coming physics
// step; an impulse (newton seconds) or a velocity change acts at once. Torques read alike in
// newton metres and radians per second.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes of the world along or about which a body may not move.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0x07,
    FreezeRotation = 0x38,
    FreezeAll = 0x3f,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

// Makes its object a simulated body: the colliders on it and on its children (down to the
// next Rigidbody) are its shape. A dynamic body moves under gravity, forces and contacts and
// writes its pose to the transform; a kinematic one follows its transform and pushes others.
// Mass in kilograms; velocities in metres and radians per second, in world axes.
class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);

    // In the object's own space. Unless set, the volume-weighted centre of the colliders.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(glm::vec3 local);
    void ResetCenterOfMass();
    bool automaticCenterOfMass() const { return automaticCenterOfMass_; }
    glm::vec3 worldCenterOfMass() const;
    // Principal moments of inertia (kg m^2) and the rotation of their axes in the object.
    glm::vec3 inertiaTensor() const;
    glm::quat inertiaTensorRotation() const;

    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Fraction of speed lost per second, as 1 - e^-drag: step length does not change it.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    // Velocity of the body's material at a point of the world.
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPosition,
                            ForceMode mode = ForceMode::Force);

    // A sleeping body costs nothing until something touches it, pushes it or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    void Changed();

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool automaticCenterOfMass_ = true;
    glm::vec3 centerOfMass_{0.0f};
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is out of the simulation, given to it when it joins.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace lh
