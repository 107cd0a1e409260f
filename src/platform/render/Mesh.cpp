/*
 * Keeps the bounds and version in step with arrays that callers edit directly, and hands out index
 * runs for drawing.
 */
#include "platform/render/Mesh.h"

namespace lh {

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    bounds_ = Bounds{positions.front(), positions.front()};
    for (const glm::vec3& p : positions)
        bounds_.Encapsulate(p);
}

SubMesh Mesh::submesh(std::size_t index) const {
    if (submeshes.empty()) return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
    return submeshes.at(index);
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

}  // namespace lh
