/*
 * Builds the navigation map's two flat meshes: the band along a route segment and the truck's
 * arrow. Both fill their vertices by hand, take their faces from AddDoubleSidedQuad and call
 * MarkChanged once the data is complete.
 */
#include "drive/navigation/RouteLine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/kits/spline/Spline.h"

namespace lh {

namespace {

constexpr float kSampleSpacing = 8.0f;  // metres of spline between the strip's ribs

void AddDoubleSidedQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                        std::uint32_t d) {
    // The corners go round the outline and the quad is split along a-c; the last two triangles
    // repeat the first two with the opposite winding.
    for (std::uint32_t index : {a, b, c, a, c, d, a, c, b, a, d, c})
        mesh.indices.push_back(index);
}

}  // namespace

std::shared_ptr<Mesh> BuildRouteLine(const Spline& spline, float widthMetres) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "RouteLine";
    const float length = spline.Length();
    // A spline too short to draw gives a named mesh without vertices, not null, and keeps the
    // divisions below away from zero length.
    if (spline.controlPointCount() < 2 || length <= 0.0f) return mesh;
    // World up as seen from the spline's space: the road network's segments hang under a
    // root that is turned over.
    const glm::vec3 worldUp = glm::vec3(0, 1, 0);
    // Subtracting two converted points cancels the translation and leaves only a direction.
    const glm::vec3 localUp =
        glm::normalize(spline.WorldToLocal(spline.LocalToWorld(glm::vec3(0.0f)) + worldUp) -
                       spline.WorldToLocal(spline.LocalToWorld(glm::vec3(0.0f))));
    // A 20 m spline gives ceil(2.5) + 1 = 4 ribs, at t = 0, 1/3, 2/3 and 1, so both ends always
    // get one.
    const int ribs = std::max(2, static_cast<int>(std::ceil(length / kSampleSpacing)) + 1);
    for (int i = 0; i < ribs; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(ribs - 1);
        const SplinePoint point = spline.Evaluate(t);
        glm::vec3 side = glm::cross(localUp, point.tangent);
        // Where the spline runs straight up or down the cross product vanishes, and the x axis
        // stands in for the side.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(1, 0, 0);
        const glm::vec3 half = side * (widthMetres * 0.5f);
        mesh->positions.push_back(point.position - half);
        mesh->positions.push_back(point.position + half);
        mesh->normals.push_back(localUp);
        mesh->normals.push_back(localUp);
        // v advances by 1 per strip width, so a texture keeps its proportions: 70 m at 7 m wide
        // runs from 0 to 10.
        mesh->uvs.emplace_back(0.0f, t * length / widthMetres);
        mesh->uvs.emplace_back(1.0f, t * length / widthMetres);
        if (i == 0) continue;
        // Each rib adds two vertices, so rib i starts at 2 * i; the first quad, at i = 1, is 0, 1,
        // 3, 2.
        const auto at = static_cast<std::uint32_t>(2 * i);
        AddDoubleSidedQuad(*mesh, at - 2, at - 1, at + 1, at);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> BuildMapArrow(float lengthMetres) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "MapArrow";
    const float l = lengthMetres;
    const float w = lengthMetres * 0.7f;
    // For 14 m the tip is at z = 7, the tail corners at x = 4.9 and -4.9, z = -7, and the notch at
    // z = -2.8. Starting the quad at the tip puts the split from tip to notch, which this concave
    // outline needs.
    mesh->positions = {
        {0, 0, l * 0.5f}, {w * 0.5f, 0, -l * 0.5f}, {0, 0, -l * 0.2f}, {-w * 0.5f, 0, -l * 0.5f}};
    mesh->normals.assign(mesh->positions.size(), glm::vec3(0, 1, 0));
    mesh->uvs = {{0.5f, 1}, {1, 0}, {0.5f, 0.3f}, {0, 0}};
    AddDoubleSidedQuad(*mesh, 0, 1, 2, 3);
    mesh->MarkChanged();
    return mesh;
}

}  // namespace lh
