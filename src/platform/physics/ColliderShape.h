#pragma once

#include <memory>

class btCollisionShape;

namespace lh {

class TriangleMeshShape;

// A collider's Bullet shape, built for the scale of its object.
struct ColliderShape {
    // Triangles a mesh shape reads from, shared with other colliders; declared first so that
    // it outlives the shape.
    std::shared_ptr<TriangleMeshShape> triangles;
    std::unique_ptr<btCollisionShape> shape;
    // Cubic metres, to share a body's mass out between its colliders.
    float volume = 0.0f;
};

}  // namespace lh
