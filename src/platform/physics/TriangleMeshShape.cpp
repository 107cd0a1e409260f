#include "platform/physics/TriangleMeshShape.h"

#include <map>

#include "platform/model/Model.h"

namespace lh {

TriangleMeshShape::TriangleMeshShape(const std::vector<glm::vec3>& vertices,
                                     const std::vector<std::uint32_t>& indices) {
    triangles_.preallocateVertices(static_cast<int>(vertices.size()));
    triangles_.preallocateIndices(static_cast<int>(indices.size()));
    for (const glm::vec3 v : vertices)
        triangles_.findOrAddVertex(btVector3(v.x, v.y, v.z), false);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles_.addTriangleIndices(static_cast<int>(indices[i]),
                                      static_cast<int>(indices[i + 1]),
                                      static_cast<int>(indices[i + 2]));
    }
    shape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
}

std::shared_ptr<TriangleMeshShape> TriangleMeshShape::Of(
    const std::shared_ptr<const ModelMesh>& mesh) {
    // Keyed by the mesh the model library hands out for a name: every collider naming that
    // mesh gets the same one. A live entry holds its mesh, so its address is not reused.
    static std::map<const ModelMesh*, std::weak_ptr<TriangleMeshShape>> shared;
    if (const auto found = shared.find(mesh.get()); found != shared.end()) {
        if (std::shared_ptr<TriangleMeshShape> live = found->second.lock()) return live;
    }
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<TriangleMeshShape>(mesh->positions, mesh->indices);
    made->source_ = mesh;
    shared.emplace(mesh.get(), made);
    return made;
}

}  // namespace lh
