/*
 * Holds a body's mass, motion settings and starting velocities, and drives its Bullet body while
 * it has a record. Changes to mass, centre of mass or the kinematic flag go to the world through
 * BodyChanged, while gravity, drag and constraints take MotionChanged. Velocities, forces and
 * sleep act on the Bullet body directly. Without a record, velocities are kept in fields, but
 * forces and torques are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace lh {

namespace {

// Bullet treats zero mass as immovable, so SetMass and Fields raise smaller values to this floor:
// 0 becomes 0.0001.
constexpr float kMinimumMass = 1.0e-4f;

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float kilograms) {
    mass_ = std::max(kilograms, kMinimumMass);
    Changed();
}

// The automatic centre is known only from the record; without one, this falls back to the last
// value set by hand.
glm::vec3 Rigidbody::centerOfMass() const {
    if (automaticCenterOfMass_ && record_) return ToGlm(record_->principal.getOrigin());
    return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(glm::vec3 local) {
    centerOfMass_ = local;
    automaticCenterOfMass_ = false;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    automaticCenterOfMass_ = true;
    Changed();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (record_) return ToGlm(record_->body->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass_);
}

// The moments are about the principal axes, so they need inertiaTensorRotation to be placed in the
// object's frame. Kinematic bodies report zero.
glm::vec3 Rigidbody::inertiaTensor() const {
    if (!record_ || isKinematic_) return glm::vec3(0.0f);
    return ToGlm(record_->body->getLocalInertia());
}

glm::quat Rigidbody::inertiaTensorRotation() const {
    if (!record_) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return ToGlm(record_->principal.getRotation());
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->MotionChanged(*this);
    // A sleeping body isn't integrated, so without this one resting in mid-air would stay there
    // after gravity is switched on.
    WakeUp();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    if (world_) world_->MotionChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (world_) world_->MotionChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (world_) world_->MotionChanged(*this);
    WakeUp();
}

glm::vec3 Rigidbody::velocity() const {
    return record_ ? ToGlm(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (!record_) {
        velocity_ = velocity;
        return;
    }
    // Kinematic bodies follow their object's pose, so a velocity set on them is ignored rather
    // than stored.
    if (isKinematic_) return;
    record_->body->setLinearVelocity(ToBullet(velocity));
    // Setting a velocity doesn't wake a Bullet body by itself.
    record_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return record_ ? ToGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (!record_) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    record_->body->setAngularVelocity(ToBullet(velocity));
    record_->body->activate(true);
}

// Adds the spin's share to the linear velocity: turning at (0, 0, 2) rad/s, a point 3 m along x
// from the centre of mass gains (0, 6, 0) m/s.
glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
    if (!record_) return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
    const btRigidBody& body = *record_->body;
    return ToGlm(
        body.getVelocityInLocalPoint(ToBullet(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->body;
    const btVector3 f = ToBullet(force);
    // Scaling by mass cancels Bullet's own division by it: for 2 kg, an acceleration of 3 becomes
    // a force of 6. Forces accumulate until the step, whereas impulses change the velocity at
    // once.
    const btScalar mass = 1.0f / body.getInvMass();
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(f * mass);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->body;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration, whatever the body's shape.
            const btMatrix3x3& axes = body.getWorldTransform().getBasis();
            // Local inertia is diagonal in the body's axes, so it is rotated into world axes
            // before use. With axes aligned and inertia (2, 4, 5), an acceleration of (0, 3, 0)
            // needs a torque of (0, 12, 0).
            const btMatrix3x3 inertia = axes.scaled(body.getLocalInertia()) * axes.transpose();
            body.applyTorque(inertia * t);
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // The angular factor is applied by hand because setAngularVelocity doesn't; otherwise
            // this mode could spin the body about a frozen axis.
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->body;
    // Bullet expects the offset from the centre of mass in world axes, not a world position. A
    // force off the centre also turns the body, and mass scaling makes only the linear part
    // independent of mass.
    const btVector3 arm = ToBullet(worldPosition) - body.getCenterOfMassPosition();
    const btVector3 f = ToBullet(force);
    const btScalar mass = 1.0f / body.getInvMass();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * mass, arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(f * mass, arm);
            break;
    }
    body.activate(true);
}

void Rigidbody::Sleep() {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->body;
    // Cleared so that the body doesn't resume its old motion when something wakes it.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record_ && !isKinematic_) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return record_ && !isKinematic_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Fields(FieldReader& fields) {
    // NaN marks a centre that wasn't given, so the automatic one stays in use; an explicit (0, 0,
    // 0) still counts as a chosen centre.
    glm::vec3 center(std::nanf(""));
    bool freeze[6] = {};
    fields("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("useGravity", useGravity_)(
        "isKinematic", isKinematic_)("centerOfMass", center)("freezePositionX", freeze[0])(
        "freezePositionY", freeze[1])("freezePositionZ", freeze[2])("freezeRotationX", freeze[3])(
        "freezeRotationY", freeze[4])("freezeRotationZ", freeze[5]);
    mass_ = std::max(mass_, kMinimumMass);
    if (!std::isnan(center.x)) {
        centerOfMass_ = center;
        automaticCenterOfMass_ = false;
    }
    std::uint8_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        // Bits 0 to 2 freeze position x, y, z and bits 3 to 5 rotation x, y, z: freezing position
        // y and rotation z gives 2 + 32 = 34.
        if (freeze[i]) bits = static_cast<std::uint8_t>(bits | (1u << i));
    }
    constraints_ = static_cast<RigidbodyConstraints>(bits);
}

void Rigidbody::OnEnable() {
    // An engine without a PhysicsWorld is allowed: the component then just keeps its settings.
    if (PhysicsWorld* world = engine().Get<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(*this);
}

}  // namespace lh
