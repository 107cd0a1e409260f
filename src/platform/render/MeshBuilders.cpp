/*
 * Generates the primitive shapes, each by the same path: a builder adds vertices to a MeshWriter,
 * lists triangles or quads by the indices it got back, and takes the mesh with Finish. The writer
 * corrects winding from the vertex normals, so the normals have to be right and a triangle's
 * vertices have to be added before the triangle. Corners are duplicated wherever normals or uvs
 * differ between neighbouring faces. BuildBuiltinMesh picks a builder by name and uses its default
 * sizes.
 */
#include "platform/render/MeshBuilders.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace lh {

namespace {

// Vertices first, then triangles whose winding is fixed up from the normals: whatever order
// a builder lists them in, each ends up clockwise as seen from the side its normals face.
class MeshWriter {
  public:
    // Appends to all three arrays together, which keeps them one entry per vertex, and returns the
    // index to use in Triangle and Quad.
    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        mesh_.positions.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 facing = glm::cross(mesh_.positions[b] - mesh_.positions[a],
                                            mesh_.positions[c] - mesh_.positions[a]);
        // The sum stands in for the face normal; only its side matters, so it needs no
        // normalising.
        const glm::vec3 normal = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        // Swapping two corners reverses the winding. In BuildQuad at its default size, corners 0,
        // 1, 2 give a cross product of (0, 0, 1) against normals facing -z, so the triangle is
        // stored as 0, 2, 1.
        if (glm::dot(facing, normal) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // The corners must go around the outline in either direction, as the split runs along the
    // diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    Mesh Finish(std::string name) {
        mesh_.name = std::move(name);
        // Has to come after the last vertex, since this is where the bounds are computed.
        mesh_.MarkChanged();
        // Moves the mesh out, so a writer is used for one mesh and then dropped.
        return std::move(mesh_);
    }

  private:
    Mesh mesh_;
};

}  // namespace

// Builds each face with four vertices of its own, 24 in all, so that normals stay flat and every
// face gets the full 0 to 1 uv square.
Mesh BuildBox(glm::vec3 size) {
    MeshWriter out;
    const glm::vec3 half = size * 0.5f;
    // Each face: its normal and two axes across it.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)},
        {glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
    }};
    for (const auto& [normal, u, v] : faces) {
        std::array<std::uint32_t, 4> corner{};
        const std::array<glm::vec2, 4> at{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                          glm::vec2(0, 1)};
        for (std::size_t i = 0; i < 4; ++i) {
            // Maps uv 0..1 to -1..1 along each axis, giving a corner of a cube of half-size 1,
            // which is then scaled. For size (2, 4, 6) the first corner of the +x face is (1, -1,
            // -1) and lands at (1, -2, -3).
            const glm::vec3 p = normal + u * (at[i].x * 2 - 1) + v * (at[i].y * 2 - 1);
            corner[i] = out.Vertex(p * half, normal, at[i]);
        }
        out.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return out.Finish("Cube");
}

Mesh BuildPlane(glm::vec2 size, int divisions) {
    MeshWriter out;
    // Zero or negative divisions become one cell, which also keeps the divisions by cells below
    // from dividing by zero.
    const int cells = divisions > 0 ? divisions : 1;
    // A row has one more vertex than cells: 10 divisions give 11 x 11 = 121 vertices.
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const glm::vec2 t(static_cast<float>(x) / static_cast<float>(cells),
                              static_cast<float>(z) / static_cast<float>(cells));
            out.Vertex(glm::vec3((t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y),
                       glm::vec3(0, 1, 0), t);
        }
    }
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // Vertices were stored row by row along x. With 10 divisions, the cell at x = 2, z = 1
            // starts at 1 * 11 + 2 = 13 and uses corners 13, 14, 25 and 24.
            const std::uint32_t a = z * row + x;
            out.Quad(a, a + 1, a + row + 1, a + row);
        }
    }
    return out.Finish("Plane");
}

Mesh BuildQuad(glm::vec2 size) {
    MeshWriter out;
    const glm::vec3 normal(0, 0, -1);
    const glm::vec2 half = size * 0.5f;
    const auto a = out.Vertex({-half.x, -half.y, 0}, normal, {0, 0});
    const auto b = out.Vertex({half.x, -half.y, 0}, normal, {1, 0});
    const auto c = out.Vertex({half.x, half.y, 0}, normal, {1, 1});
    const auto d = out.Vertex({-half.x, half.y, 0}, normal, {0, 1});
    out.Quad(a, b, c, d);
    return out.Finish("Quad");
}

// Lays out rings of vertices from the bottom pole (v = 0) to the top (v = 1) and joins
// neighbouring rings. Fewer than 3 segments or 2 rings are raised to those minimums, below which
// no solid shape is left.
Mesh BuildSphere(float radius, int segments, int rings) {
    MeshWriter out;
    const int around = segments >= 3 ? segments : 3;
    const int down = rings >= 2 ? rings : 2;
    // The first and last vertex of a ring share a position but have u = 0 and u = 1, so the
    // texture does not run backwards across the last segment.
    const auto row = static_cast<std::uint32_t>(around + 1);
    for (int r = 0; r <= down; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(down);
        const float polar = v * glm::pi<float>();
        for (int s = 0; s <= around; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(around);
            const float azimuth = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
            out.Vertex(n * radius, n, {u, v});
        }
    }
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(down); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(around); ++s) {
            const std::uint32_t a = r * row + s;
            // At the poles a ring shrinks to a point, so one triangle of each cell would have no
            // area. The bottom ring skips this one and the top ring skips the next; 24 segments
            // and 16 rings give 24 * 30 = 720 triangles.
            if (r > 0) out.Triangle(a, a + 1, a + row + 1);
            if (r + 1 < static_cast<std::uint32_t>(down)) out.Triangle(a, a + row + 1, a + row);
        }
    }
    return out.Finish("Sphere");
}

Mesh BuildCylinder(float radius, float height, int segments) {
    MeshWriter out;
    const int around = segments >= 3 ? segments : 3;
    const float half = height * 0.5f;
    // The side, with a seam so the uvs wrap once.
    for (int s = 0; s <= around; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(around);
        const float azimuth = u * glm::two_pi<float>();
        const glm::vec3 n(std::cos(azimuth), 0, std::sin(azimuth));
        out.Vertex(n * radius + glm::vec3(0, -half, 0), n, {u, 0});
        out.Vertex(n * radius + glm::vec3(0, half, 0), n, {u, 1});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(around); ++s) {
        // Each step added a bottom vertex and then a top one, so a and a + 1 are one edge and a +
        // 2 and a + 3 the next.
        const std::uint32_t a = s * 2;
        out.Quad(a, a + 2, a + 3, a + 1);
    }
    // The caps: fans around their centres.
    for (const float y : {-half, half}) {
        // The caps repeat the rim vertices with a vertical normal; sharing the side's would round
        // off the shading at the edge.
        const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        const auto centre = out.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= around; ++s) {
            const float azimuth =
                static_cast<float>(s) / static_cast<float>(around) * glm::two_pi<float>();
            const glm::vec2 c(std::cos(azimuth), std::sin(azimuth));
            // The uvs cut a circle out of the texture: the rim point at angle 0 gets (1, 0.5).
            out.Vertex({c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(around); ++s)
            out.Triangle(centre, centre + 1 + s, centre + 2 + s);
    }
    return out.Finish("Cylinder");
}

// The match is exact and case-sensitive.
std::optional<Mesh> BuildBuiltinMesh(std::string_view name) {
    if (name == "Cube") return BuildBox();
    if (name == "Plane") return BuildPlane();
    if (name == "Quad") return BuildQuad();
    if (name == "Sphere") return BuildSphere();
    if (name == "Cylinder") return BuildCylinder();
    return std::nullopt;
}

}  // namespace lh
