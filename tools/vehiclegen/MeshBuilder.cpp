/*
 * Collects triangles from simple solids and panels and turns them into a flat-shaded mesh with one
 * primitive per material. Boxes and cylinders are reduced to Loft, and Loft and Panel to Face,
 * which orients and stores the triangles. Points go through the top matrix of the stack as they
 * are added, so a Push affects only later shapes and needs its Pop. Build then groups the
 * triangles by material slot, and MatchPrimitives gives a reduced mesh the same primitive list as
 * the full one.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace lh::vehiclegen {
namespace {

constexpr float kPi = 3.14159265f;

// The plain mean of the points, which must not be empty because their count is the divisor.
glm::vec3 Centroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

// Texture coordinates by projection along the face's dominant axis, one repeat per 2 m.
glm::vec2 Planar(glm::vec3 p, glm::vec3 normal) {
    const glm::vec3 n = glm::abs(normal);
    // Drops the axis the face looks along most, so the texture is stretched least; ties go to x,
    // then y. A face looking along x has the point z 3, y 1 at (1.5, 0.5). Build passes placed
    // positions, so the pattern runs on across neighbouring faces with the same dominant axis.
    if (n.x >= n.y && n.x >= n.z) return glm::vec2(p.z, p.y) * 0.5f;
    if (n.y >= n.z) return glm::vec2(p.x, p.z) * 0.5f;
    return glm::vec2(p.x, p.y) * 0.5f;
}

}  // namespace

// Slots named here come first and fix the order of primitives, whatever order the materials are
// used in. The identity matrix is the base of the stack.
MeshBuilder::MeshBuilder(std::vector<std::string> slots)
    : slots_(std::move(slots)), stack_{glm::mat4(1.0f)} {}

int MeshBuilder::Slot(const std::string& material) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == material) return static_cast<int>(i);
    }
    // A new material goes at the end, so slot numbers already stored in triangles stay valid.
    slots_.push_back(material);
    return static_cast<int>(slots_.size() - 1);
}

void MeshBuilder::Push(const glm::mat4& local) {
    // The new matrix acts first and the enclosing ones after it, so local is given in the space of
    // the current top.
    stack_.push_back(stack_.back() * local);
}

void MeshBuilder::Pop() {
    // The base matrix stays even after one Pop too many, because Place needs a top entry.
    if (stack_.size() > 1) stack_.pop_back();
}

glm::vec3 MeshBuilder::Place(glm::vec3 p) const {
    return glm::vec3(stack_.back() * glm::vec4(p, 1.0f));
}

// Splits the polygon into a fan around its first corner, so it should be convex with corners in
// order: five corners give 0-1-2, 0-2-3 and 0-3-4. Either direction round will do, since inside, a
// point behind the face, decides the winding. Points must already be placed.
void MeshBuilder::Face(int slot, const std::vector<glm::vec3>& polygon, glm::vec3 inside) {
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        Triangle t{slot, polygon[0], polygon[i], polygon[i + 1]};
        const glm::vec3 normal = glm::cross(t.b - t.a, t.c - t.a);
        // The cross product of a triangle without area has no direction, and Build could not
        // normalise it. Dropping such triangles also lets a loft ring shrink to a point.
        if (glm::length(normal) < 1e-9f) continue;
        // Clockwise seen from outside in the engine's left-handed space: the plain cross
        // product points away from the inside.
        if (glm::dot(normal, Centroid(polygon) - inside) < 0.0f) std::swap(t.b, t.c);
        triangles_.push_back(t);
    }
}

void MeshBuilder::Box(const std::string& material, glm::vec3 center, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    std::vector<glm::vec3> back{
        center + glm::vec3(-h.x, -h.y, -h.z), center + glm::vec3(h.x, -h.y, -h.z),
        center + glm::vec3(h.x, h.y, -h.z), center + glm::vec3(-h.x, h.y, -h.z)};
    std::vector<glm::vec3> front = back;
    for (glm::vec3& p : front)
        p.z += size.z;
    // Two rings of four corners make the whole box: the end faces are the caps and the four sides
    // join them, 12 triangles in all.
    Loft(material, {back, front});
}

void MeshBuilder::Loft(const std::string& material,
                       const std::vector<std::vector<glm::vec3>>& rings) {
    // Too few rings or points add nothing, not even a material slot. Rings must all have as many
    // points as the first, as they are joined index by index.
    if (rings.size() < 2 || rings.front().size() < 3) return;
    const int slot = Slot(material);
    std::vector<std::vector<glm::vec3>> placed;
    std::vector<glm::vec3> all;
    for (const auto& ring : rings) {
        std::vector<glm::vec3> out;
        for (const glm::vec3& p : ring)
            out.push_back(Place(p));
        all.insert(all.end(), out.begin(), out.end());
        placed.push_back(std::move(out));
    }
    // The mean of all points serves as the inside for every face. It must lie behind each of them,
    // which holds for convex solids; a strongly bent loft should be added in several parts.
    const glm::vec3 inside = Centroid(all);
    Face(slot, placed.front(), inside);
    Face(slot, placed.back(), inside);
    const std::size_t n = placed.front().size();
    for (std::size_t r = 0; r + 1 < placed.size(); ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            // Wraps from the last point to the first, which closes the side wall.
            const std::size_t j = (i + 1) % n;
            // The four corners need not lie in one plane, so each half is added as its own
            // triangle with its own winding and normal.
            const std::vector<glm::vec3> a{placed[r][i], placed[r][j], placed[r + 1][j]};
            const std::vector<glm::vec3> b{placed[r][i], placed[r + 1][j], placed[r + 1][i]};
            Face(slot, a, inside);
            Face(slot, b, inside);
        }
    }
}

void MeshBuilder::CylinderX(const std::string& material, glm::vec3 center, float radius,
                            float length, int segments) {
    std::vector<glm::vec3> left;
    std::vector<glm::vec3> right;
    for (int i = 0; i < segments; ++i) {
        // The half step puts a flat side, not a corner, towards +y: with 8 segments the corners
        // nearest to it are at 22.5 degrees either side. Corners lie on the radius, so the middles
        // of the flats are slightly nearer the axis. Fewer than 3 segments give nothing, as Loft
        // refuses the ring.
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const glm::vec3 offset(0.0f, std::cos(a) * radius, std::sin(a) * radius);
        left.push_back(center + offset - glm::vec3(length * 0.5f, 0, 0));
        right.push_back(center + offset + glm::vec3(length * 0.5f, 0, 0));
    }
    Loft(material, {left, right});
}

void MeshBuilder::CylinderZ(const std::string& material, glm::vec3 center, float radius,
                            float length, int segments) {
    // The quarter turn lays the x axis along z, and the move follows it, so center keeps its
    // meaning in the caller's space. The cylinder itself is then drawn around the origin.
    Push(Translate(center) * RotateY(90.0f));
    CylinderX(material, glm::vec3(0.0f), radius, length, segments);
    Pop();
}

void MeshBuilder::CylinderY(const std::string& material, glm::vec3 center, float radius,
                            float length, int segments) {
    // The same detour as in CylinderZ, with a turn about z that lays the x axis along y.
    Push(Translate(center) * RotateZ(90.0f));
    CylinderX(material, glm::vec3(0.0f), radius, length, segments);
    Pop();
}

void MeshBuilder::Panel(const std::string& material, const std::vector<glm::vec3>& points,
                        glm::vec3 outward) {
    if (points.size() < 3) return;
    std::vector<glm::vec3> placed;
    for (const glm::vec3& p : points)
        placed.push_back(Place(p));
    // Stands in for a solid's inside with a point one unit behind the panel. It is placed like the
    // corners, so it stays behind them under any rotation or move. outward may have any length but
    // zero, and the panel gets triangles for that side only.
    Face(Slot(material), placed, Place(Centroid(points) - glm::normalize(outward)));
}

BuiltMesh MeshBuilder::Build(const std::string& name) const {
    BuiltMesh built;
    built.mesh.name = name;
    // Goes through the triangles once per slot, because a primitive is one unbroken run of
    // indices.
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        ModelPrimitive primitive;
        primitive.firstIndex = static_cast<std::uint32_t>(built.mesh.indices.size());
        primitive.material = slots_[slot];
        for (const Triangle& t : triangles_) {
            if (t.slot != static_cast<int>(slot)) continue;
            const glm::vec3 normal = glm::normalize(glm::cross(t.b - t.a, t.c - t.a));
            // Corners are not shared between triangles, since each needs its own face normal for
            // hard edges; a box comes to 36 vertices.
            for (const glm::vec3& p : {t.a, t.b, t.c}) {
                built.mesh.indices.push_back(
                    static_cast<std::uint32_t>(built.mesh.positions.size()));
                built.mesh.positions.push_back(p);
                built.mesh.normals.push_back(normal);
                built.mesh.uvs.push_back(Planar(p, normal));
            }
        }
        primitive.indexCount =
            static_cast<std::uint32_t>(built.mesh.indices.size()) - primitive.firstIndex;
        // Skipping unused slots keeps primitives and materials parallel, entry for entry, which
        // MatchPrimitives relies on. A primitive's position can therefore differ from its slot
        // number.
        if (primitive.indexCount == 0) continue;
        built.mesh.primitives.push_back(primitive);
        built.materials.push_back(slots_[slot]);
    }
    return built;
}

glm::mat4 Translate(glm::vec3 offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}
glm::mat4 RotateX(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::mat4 RotateY(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::mat4 RotateZ(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
}
// A negative factor mirrors the shape; solids still face outwards, because Face picks the winding
// after placement.
glm::mat4 Scale(glm::vec3 factors) {
    return glm::scale(glm::mat4(1.0f), factors);
}

}  // namespace lh::vehiclegen

namespace lh::vehiclegen {

// Rebuilds lod with the primitives of full, in the same order. If full has body, glass and chrome
// and lod has glass and body, the result is body and glass from lod, then chrome from full.
// Materials found only in lod are left out.
BuiltMesh MatchPrimitives(const BuiltMesh& lod, const BuiltMesh& full) {
    BuiltMesh out;
    out.mesh.name = lod.mesh.name;
    out.materials = full.materials;
    const auto copy = [&](const BuiltMesh& from, const ModelPrimitive& primitive) {
        for (std::uint32_t i = 0; i < primitive.indexCount; ++i) {
            const std::uint32_t index = from.mesh.indices[primitive.firstIndex + i];
            // Vertices are copied one per index, so the new indices simply count up and the
            // offsets of the source mesh no longer matter.
            out.mesh.indices.push_back(static_cast<std::uint32_t>(out.mesh.positions.size()));
            out.mesh.positions.push_back(from.mesh.positions[index]);
            out.mesh.normals.push_back(from.mesh.normals[index]);
            out.mesh.uvs.push_back(from.mesh.uvs[index]);
        }
    };
    for (std::size_t slot = 0; slot < full.materials.size(); ++slot) {
        ModelPrimitive primitive;
        primitive.firstIndex = static_cast<std::uint32_t>(out.mesh.indices.size());
        primitive.material = full.materials[slot];
        bool found = false;
        for (std::size_t i = 0; i < lod.materials.size(); ++i) {
            if (lod.materials[i] != full.materials[slot]) continue;
            // Every lod primitive of this material is added to the same run, so repeated materials
            // merge into one.
            copy(lod, lod.mesh.primitives[i]);
            found = true;
        }
        // Falls back to the full-detail triangles, so that the part does not vanish and the
        // primitive is not empty.
        if (!found) copy(full, full.mesh.primitives[slot]);
        primitive.indexCount =
            static_cast<std::uint32_t>(out.mesh.indices.size()) - primitive.firstIndex;
        out.mesh.primitives.push_back(primitive);
    }
    return out;
}

}  // namespace lh::vehiclegen
