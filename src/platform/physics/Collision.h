#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace lh {

class Collider;
class GameObject;
class Rigidbody;

// One point where two solid colliders touch, as seen from the object being told.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points away from the other collider, the way this object is pushed.
    glm::vec3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What OnCollisionEnter tells an object about the collider it started touching.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body; nullptr for static geometry
    Collider* thisCollider = nullptr;  // which of this object's colliders was hit
    // Velocity of the other collider relative to this one at the first contact point, just
    // before the physics step resolved the impact.
    glm::vec3 relativeVelocity{0.0f};
    float relativeSpeed = 0.0f;
    std::vector<ContactPoint> contacts;
};

}  // namespace lh
