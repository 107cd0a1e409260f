#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

namespace lh {

class GameObject;

// Where an object is in the world, without its scale.
btTransform ObjectPose(const GameObject& object);

// The scale an object has in the world: its own times its parents'. Built from the local
// scales alone, it stays exactly the same while those do, however the objects move.
glm::vec3 ChainScale(const GameObject& object);

// A point of an object (and the object's rotation) in the unscaled space of one of its
// ancestors, or of itself. Composed from local transforms only, so it stays exactly the same
// while they do, however the ancestor moves through the world.
btTransform PoseInAncestor(const GameObject& object, glm::vec3 localPoint,
                           const GameObject& ancestor);

}  // namespace lh
