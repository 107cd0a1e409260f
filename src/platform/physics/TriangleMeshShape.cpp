/*
 * Copies a mesh's vertices and triangles into Bullet's own arrays, then builds the bounding-volume
 * tree, which needs every triangle in place first.
 */
#include "platform/physics/TriangleMeshShape.h"

namespace lh {

TriangleMeshShape::TriangleMeshShape(const std::vector<glm::vec3>& vertices,
                                     const std::vector<std::uint32_t>& indices) {
    triangles_.preallocateVertices(static_cast<int>(vertices.size()));
    triangles_.preallocateIndices(static_cast<int>(indices.size()));
    // False keeps duplicate vertices: merging them would shift the later ones and leave the
    // indices naming wrong points.
    for (const glm::vec3 v : vertices)
        triangles_.findOrAddVertex(btVector3(v.x, v.y, v.z), false);
    // Leftover indices are dropped: seven make two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles_.addTriangleIndices(static_cast<int>(indices[i]),
                                      static_cast<int>(indices[i + 1]),
                                      static_cast<int>(indices[i + 2]));
    }
    shape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
}

}  // namespace lh
