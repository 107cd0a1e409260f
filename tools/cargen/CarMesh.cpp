/*
 * Collects loose triangles, each tagged with a material slot and turned to face outward, then
 * writes them out as one indexed mesh. Polygons, lofts and boxes all come down to Triangle, the
 * one place that drops slivers and settles the winding, so callers give a rough outward direction.
 * Build leaves the gathered list unchanged: it finds the faces that meet at each position, then
 * emits the triangles slot by slot with blended normals.
 */
#include "CarMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

namespace lh::cargen {
namespace {

// Needs at least one point, since the sum is divided by the count.
glm::vec3 Average(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

// Positions that coincide to a tenth of a millimetre share their smoothed normal.
std::uint64_t Key(glm::vec3 p) {
    // Each axis keeps 21 bits in two's complement, so -0.0001 becomes 0x1fffff and three axes fit
    // in 63 bits. Coordinates more than about 104.8 m from zero wrap round and can share a key
    // with distant points.
    const auto q = [](float v) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 1e4f)) &
                                          0x1fffff);
    };
    return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
}

}  // namespace

CarMesh::CarMesh(std::string name, std::vector<std::string> slots)
    : name_(std::move(name)), slots_(std::move(slots)) {}

void CarMesh::Triangle(int slot, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    // The cross product is twice the triangle's area long. Dropping near-zero ones here lets Build
    // normalize the normal of each stored face.
    if (glm::length(n) < 1e-10f) return;
    // Clockwise seen from outside in the engine's left-handed space is an algebraic cross
    // product pointing out of the surface.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    triangles_.push_back({slot, {a, b, c}});
}

void CarMesh::Polygon(int slot, const std::vector<glm::vec3>& points, glm::vec3 outward) {
    // n points give n - 2 triangles, all starting at points[0]; fewer than three add nothing.
    // Writing i + 1 < size() avoids size() - 1, which would wrap on an empty list.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        Triangle(slot, points[0], points[i], points[i + 1], outward);
}

void CarMesh::Loft(int slot, const std::vector<std::vector<glm::vec3>>& sections, bool capEnds) {
    if (sections.size() < 2) return;
    // The first section sets the count, so later ones must hold at least as many points.
    const std::size_t n = sections.front().size();
    for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
        const auto& a = sections[s];
        const auto& b = sections[s + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            // Anticlockwise sections: the outside of an edge is to its right in the section's
            // plane, seen from where the sections go.
            const glm::vec3 edge = (a[j] - a[i]) + (b[j] - b[i]);
            const glm::vec3 along = Average(b) - Average(a);
            // For Box the first edge runs along +y and the sections advance along +z, which gives
            // +x, the side that edge lies on.
            const glm::vec3 outward = glm::cross(edge, along);
            Triangle(slot, a[i], a[j], b[j], outward);
            Triangle(slot, a[i], b[j], b[i], outward);
        }
    }
    if (!capEnds) return;
    // Each cap faces away from its neighbouring section, so this works for lofts along any axis.
    const glm::vec3 first = Average(sections[0]) - Average(sections[1]);
    const glm::vec3 last = Average(sections.back()) - Average(sections[sections.size() - 2]);
    Polygon(slot, sections.front(), first);
    Polygon(slot, sections.back(), last);
}

void CarMesh::Box(int slot, glm::vec3 c, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    const auto at = [&](float x, float y) { return glm::vec3(c.x + x * h.x, c.y + y * h.y, 0.0f); };
    std::vector<glm::vec3> back{at(1, -1), at(1, 1), at(-1, 1), at(-1, -1)};
    std::vector<glm::vec3> front = back;
    for (glm::vec3& p : back)
        p.z = c.z - h.z;
    for (glm::vec3& p : front)
        p.z = c.z + h.z;
    Loft(slot, {back, front});
}

ModelMesh CarMesh::Build(float creaseDegrees) const {
    std::vector<glm::vec3> faceNormal(triangles_.size());
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> sharing;
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        const Tri& tri = triangles_[t];
        // Kept at full length, twice the face's area, so that larger faces weigh more in the sums
        // below.
        faceNormal[t] = glm::cross(tri.p[1] - tri.p[0], tri.p[2] - tri.p[0]);
        for (const glm::vec3& p : tri.p)
            sharing[Key(p)].push_back(t);
    }
    // Angles are compared as cosines: the default 38 degrees gives about 0.788, and a neighbour
    // counts when its dot product reaches that.
    const float crease = std::cos(creaseDegrees * 3.14159265f / 180.0f);
    ModelMesh mesh;
    mesh.name = name_;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        ModelPrimitive primitive;
        primitive.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
        primitive.material = slots_[slot];
        for (std::size_t t = 0; t < triangles_.size(); ++t) {
            const Tri& tri = triangles_[t];
            if (tri.slot != static_cast<int>(slot)) continue;
            const glm::vec3 own = glm::normalize(faceNormal[t]);
            for (const glm::vec3& p : tri.p) {
                // Area-weighted, from the faces of the same slot that meet here gently.
                glm::vec3 sum(0.0f);
                for (const std::size_t other : sharing[Key(p)]) {
                    if (triangles_[other].slot != tri.slot) continue;
                    if (glm::dot(glm::normalize(faceNormal[other]), own) >= crease)
                        sum += faceNormal[other];
                }
                // Corners are not shared between triangles: the index is the position count before
                // the push, so the indices simply run 0, 1, 2 and so on.
                mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
                mesh.positions.push_back(p);
                // With a crease angle above 90 degrees opposing faces can cancel out, and the
                // face's own normal then stands in.
                mesh.normals.push_back(glm::length(sum) > 0 ? glm::normalize(sum) : own);
            }
        }
        primitive.indexCount =
            static_cast<std::uint32_t>(mesh.indices.size()) - primitive.firstIndex;
        // Pushed even when the slot held no triangle, so a primitive's number is also its slot
        // number.
        mesh.primitives.push_back(primitive);
    }
    return mesh;
}

}  // namespace lh::cargen
