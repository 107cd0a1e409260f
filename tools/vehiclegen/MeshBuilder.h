#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/model/Model.h"

namespace lh::vehiclegen {

// A mesh and the material of each of its primitives, in order: what a MeshRenderer lists.
struct BuiltMesh {
    ModelMesh mesh;
    std::vector<std::string> materials;
    std::size_t triangles() const { return mesh.indices.size() / 3; }
};

// Collects flat-shaded convex parts in named material slots and turns them into one model
// mesh, a primitive per slot that holds triangles. Parts are placed through a transform stack,
// so a part can be built once and mirrored or tilted into place. Faces are wound the engine's
// way (clockwise seen from outside), found from a point known to lie inside each part.
class MeshBuilder {
  public:
    // Slots keep this order in the mesh; the first slot is the one paint goes on.
    explicit MeshBuilder(std::vector<std::string> slots);

    // Material slot by name; added at the end when new.
    int Slot(const std::string& material);

    void Push(const glm::mat4& local);
    void Pop();
    // The placement parts get now, so a twin mesh (a lamp's glow) can be built in step.
    const glm::mat4& current() const { return stack_.back(); }

    void Box(const std::string& material, glm::vec3 center, glm::vec3 size);
    // A convex solid through rings of equal point count, each ring a convex polygon; the
    // first and last rings are capped.
    void Loft(const std::string& material, const std::vector<std::vector<glm::vec3>>& rings);
    // A cylinder along the x axis with its centre at center.
    void CylinderX(const std::string& material, glm::vec3 center, float radius, float length,
                   int segments);
    void CylinderZ(const std::string& material, glm::vec3 center, float radius, float length,
                   int segments);
    void CylinderY(const std::string& material, glm::vec3 center, float radius, float length,
                   int segments);
    // A one-sided convex polygon seen from the side its outward normal points to.
    void Panel(const std::string& material, const std::vector<glm::vec3>& points,
               glm::vec3 outward);

    std::size_t triangles() const { return triangles_.size(); }
    BuiltMesh Build(const std::string& name) const;

  private:
    struct Triangle {
        int slot;
        glm::vec3 a, b, c;
    };

    glm::vec3 Place(glm::vec3 p) const;
    void Face(int slot, const std::vector<glm::vec3>& polygon, glm::vec3 inside);

    std::vector<std::string> slots_;
    std::vector<glm::mat4> stack_;
    std::vector<Triangle> triangles_;
};

// Rotation about an axis by degrees, for MeshBuilder::Push.
glm::mat4 Translate(glm::vec3 offset);
glm::mat4 RotateX(float degrees);
glm::mat4 RotateY(float degrees);
glm::mat4 RotateZ(float degrees);
glm::mat4 Scale(glm::vec3 factors);

}  // namespace lh::vehiclegen

namespace lh::vehiclegen {

// A lower-detail twin with the same primitives in the same order as the full mesh, so one
// renderer's material list fits both: a material the twin dropped keeps the full mesh's
// (small) part.
BuiltMesh MatchPrimitives(const BuiltMesh& lod, const BuiltMesh& full);

}  // namespace lh::vehiclegen
