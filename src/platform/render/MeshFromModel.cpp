/*
 * Checks a model's mesh and copies it into the engine's form. The index checks come first because
 * the normals are computed by indexing positions without further checks. Optional attributes are
 * kept only when they have one entry per position, and each primitive becomes a submesh and a
 * material name at the same index.
 */
#include "platform/render/MeshFromModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace lh {

namespace {

// Front faces are clockwise seen from outside, so the cross product of a triangle's first two
// edges points out of it; its length weights big triangles more.
std::vector<glm::vec3> SmoothNormals(const std::vector<glm::vec3>& positions,
                                     const std::vector<std::uint32_t>& indices) {
    std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
    // Sums the unnormalised cross products at each corner, so a triangle of twice the area pulls a
    // shared vertex's normal twice as hard.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const glm::vec3 facing =
            glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += facing;
        normals[b] += facing;
        normals[c] += facing;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex with no triangles, or only ones without area, has a zero sum; it gets an up
        // normal instead of a division by zero.
        n = length > 0 ? n / length : glm::vec3(0, 1, 0);
    }
    return normals;
}

}  // namespace

Result<Mesh> MeshFromModel(const ModelMesh& model, std::string name) {
    if (model.indices.size() % 3 != 0) {
        return Error{fmt::format("mesh '{}' has {} indices, not three per triangle", name,
                                 model.indices.size())};
    }
    for (std::size_t i = 0; i < model.indices.size(); ++i) {
        if (model.indices[i] >= model.positions.size()) {
            return Error{fmt::format("mesh '{}': index {} (at {}) is past its {} vertices", name,
                                     model.indices[i], i, model.positions.size())};
        }
    }
    Mesh mesh;
    mesh.name = std::move(name);
    mesh.positions = model.positions;
    mesh.normals = model.normals.size() == model.positions.size()
                       ? model.normals
                       : SmoothNormals(model.positions, model.indices);
    if (model.uvs.size() == model.positions.size()) mesh.uvs = model.uvs;
    if (model.colors.size() == model.positions.size()) mesh.colors = model.colors;
    mesh.indices = model.indices;
    const auto indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    for (const ModelPrimitive& primitive : model.primitives) {
        // A primitive reaching past the indices is cut to what is there.
        const std::uint32_t first = std::min(primitive.firstIndex, indexCount);
        // Since first is already at most indexCount, the unsigned subtraction cannot wrap round.
        const std::uint32_t count = std::min(primitive.indexCount, indexCount - first);
        // Drops a trailing partial triangle. Of 12 indices, a primitive starting at 6 with a count
        // of 8 is cut to 6, and one with a count of 5 to 3.
        mesh.submeshes.push_back(SubMesh{first, count - count % 3});
        mesh.submeshMaterials.push_back(primitive.material);
    }
    mesh.MarkChanged();
    return mesh;
}

}  // namespace lh
