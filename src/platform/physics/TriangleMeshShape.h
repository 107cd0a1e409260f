#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace lh {

// A static mesh's triangles and their bounding-volume tree, built once at the mesh's own
// size. Building the tree is most of what a map piece's colliders cost when the piece is
// switched on, and pieces are switched on and off again and again while driving: so a
// collider keeps its tree while disabled, colliders of one model mesh share one, and each
// collider puts its own scale on it (btScaledBvhTriangleMeshShape).
class TriangleMeshShape {
  public:
    // Three indices per triangle, all naming a vertex.
    TriangleMeshShape(const std::vector<glm::vec3>& vertices,
                      const std::vector<std::uint32_t>& indices);
    TriangleMeshShape(const TriangleMeshShape&) = delete;
    TriangleMeshShape& operator=(const TriangleMeshShape&) = delete;

    btBvhTriangleMeshShape& shape() { return *shape_; }

  private:
    // The triangles the tree reads; declared first so that it outlives the tree.
    btTriangleMesh triangles_{true, false};
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace lh
