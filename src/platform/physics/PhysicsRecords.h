#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/ConfigurableJoint.h"

namespace lh {

class Collider;
class LayerMatrix;
class Rigidbody;
struct BodyRecord;

// What a Bullet collision object stands for, kept in its user index; its user pointer is
// the record.
enum class ObjectKind : int { Body = 1, Collider = 2 };

// The world's side of a collider while it is enabled.
struct ColliderRecord {
    enum class Placement {
        Pending,  // waits for the next update to find where it belongs
        Out,      // under a Rigidbody that is not simulated, or without a usable shape
        Static,   // its own fixed collision object
        Part,     // a child of its body's compound shape
        Trigger,  // its own sensing object, moved with its body every step
    };

    Collider* collider = nullptr;
    const LayerMatrix* layers = nullptr;  // of the world it is in
    std::uint64_t id = 0;  // order of enabling: every report and rebuild goes in this order
    Placement placement = Placement::Pending;
    BodyRecord* body = nullptr;
    bool trigger = false;
    int layer = 0;

    ColliderShape shape;
    glm::vec3 shapeScale{0.0f};
    bool shapeConvex = false;
    bool shapeStale = true;

    std::unique_ptr<btCollisionObject> object;        // Static and Trigger placements
    btTransform offset = btTransform::getIdentity();  // Part and Trigger: pose in the body frame

    // The pose it was placed with, to notice when it moves: in the world when static, relative
    // to the body's object otherwise.
    glm::vec3 placedPosition{0.0f};
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The world's side of a Rigidbody while it is enabled.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> parts;  // its colliders, solid and trigger, by id
    // The body frame in the object's space: centre of mass and principal axes of inertia.
    btTransform principal = btTransform::getIdentity();
    bool rebuild = true;
    bool inWorld = false;
    bool placed = false;     // has been put where its object is at least once
    bool wasActive = false;  // awake when the step began, so its pose may have changed

    // The object's pose when the body last wrote or read it, to notice teleports.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Where a kinematic body is to be when the step is done.
    btTransform target = btTransform::getIdentity();

    // Motion at the start of the step, before contacts changed it: impact speeds use it.
    btVector3 stepVelocity{0, 0, 0};
    btVector3 stepAngularVelocity{0, 0, 0};
    btVector3 stepCenter{0, 0, 0};
};

// The world's side of a ConfigurableJoint while it is enabled.
struct JointRecord {
    ConfigurableJoint* joint = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    Rigidbody* connectedRigidbody = nullptr;
    JointSettings settings;  // as formed
    bool stale = true;
    // The body it held on to left: it stays loose rather than grab the world.
    bool released = false;
};

// The collider a shape belongs to; nullptr for shapes of no collider (query probes).
ColliderRecord* RecordOfShape(const btCollisionShape* shape);
// The collider of a collision object, given the compound child index Bullet reports for it.
ColliderRecord* ColliderAt(const btCollisionObject& object, int childIndex);
// The body a collision object moves with: itself, or the body of an attached trigger.
BodyRecord* BodyOf(const btCollisionObject& object);

}  // namespace lh
