#pragma once

#include <memory>

class btCollisionShape;
class btStridingMeshInterface;

namespace lh {

// A collider's Bullet shape, built for the scale of its object.
struct ColliderShape {
    // Triangle data a mesh shape reads from; declared first so that it outlives the shape.
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // Cubic metres, to share a body's mass out between its colliders.
    float volume = 0.0f;
};

}  // namespace lh
