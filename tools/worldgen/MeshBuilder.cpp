/*
 * Appends flat-shaded quads and boxes to a mesh held as matching position, normal and uv arrays
 * with an index list. Box goes through the Quad with two uvs, which fills in the other two corners
 * and hands on to the Quad with four, where vertices and triangles are made. Corner order decides
 * both the normal and the front side.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace lh::worldgen {

std::uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvA,
                       glm::vec2 uvC) {
    Quad(a, b, c, d, uvA, {uvA.x, uvC.y}, uvC, {uvC.x, uvA.y});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvA,
                       glm::vec2 uvB, glm::vec2 uvC, glm::vec2 uvD) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The length is twice the area of triangle abc; a quad with no area there is dropped, since it
    // has no normal to divide out.
    if (length < 1e-8f) return;
    normal /= length;
    // Corners are not shared between quads, so each face keeps its own normal and edges stay
    // sharp.
    const std::uint32_t ia = Vertex(a, normal, uvA);
    const std::uint32_t ib = Vertex(b, normal, uvB);
    const std::uint32_t ic = Vertex(c, normal, uvC);
    const std::uint32_t id = Vertex(d, normal, uvD);
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

void MeshBuilder::Box(glm::vec3 base, glm::vec3 size, float yaw, glm::vec2 uv0, glm::vec2 uv1,
                      glm::vec2 metresPerTile, bool top) {
    const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    const glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 hx = right * (size.x * 0.5f);
    const glm::vec3 hz = forward * (size.z * 0.5f);
    const glm::vec3 h = up * size.y;
    // Corners of the base, clockwise seen from above.
    const glm::vec3 c0 = base - hx - hz;
    const glm::vec3 c1 = base - hx + hz;
    const glm::vec3 c2 = base + hx + hz;
    const glm::vec3 c3 = base + hx - hz;
    auto span = [&](float width, float height) {
        // Without a tile size the whole uv range is stretched over each side. Otherwise a side 6.4
        // m wide with 12.8 m per tile spans half of it.
        if (metresPerTile.x <= 0.0f) return uv1;
        return glm::vec2(uv0.x + (uv1.x - uv0.x) * width / metresPerTile.x,
                         uv0.y + (uv1.y - uv0.y) * height / metresPerTile.y);
    };
    // Sides seen from outside: bottom-left, top-left, top-right, bottom-right.
    Quad(c0, c0 + h, c3 + h, c3, uv0, span(size.x, size.y));  // back (-forward)
    Quad(c2, c2 + h, c1 + h, c1, uv0, span(size.x, size.y));  // front
    Quad(c1, c1 + h, c0 + h, c0, uv0, span(size.z, size.y));  // left
    Quad(c3, c3 + h, c2 + h, c2, uv0, span(size.z, size.y));  // right
    // The top takes the single uv0 point, so it has one flat colour; there is no underside.
    if (top) Quad(c0 + h, c1 + h, c2 + h, c3 + h, uv0, uv0);
}

}  // namespace lh::worldgen
