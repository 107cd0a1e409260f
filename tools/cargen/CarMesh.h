#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/model/Model.h"

namespace lh::cargen {

// One mesh of a car, gathered as triangles in material slots and written as a model mesh with
// one primitive per slot in the order the slots were declared. Normals are smoothed across
// edges flatter than a crease angle, so a lofted body reads as a rounded panel and its hard
// edges stay sharp.
class CarMesh {
  public:
    CarMesh(std::string name, std::vector<std::string> slots);

    // A triangle, wound the engine's way for a face seen from the side `outward` points to.
    void Triangle(int slot, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
    // A convex polygon, as a fan.
    void Polygon(int slot, const std::vector<glm::vec3>& points, glm::vec3 outward);
    // A solid through cross-sections that all hold the same number of points, listed
    // anticlockwise as seen from the end the sections advance towards. The sections need not
    // be convex; the end ones are capped and must be.
    void Loft(int slot, const std::vector<std::vector<glm::vec3>>& sections, bool capEnds = true);
    // An axis-aligned box.
    void Box(int slot, glm::vec3 center, glm::vec3 size);

    std::size_t triangles() const { return triangles_.size(); }
    const std::vector<std::string>& slots() const { return slots_; }
    // Every slot must hold a triangle, so a twin of lower detail lines up with the same
    // material list.
    ModelMesh Build(float creaseDegrees = 38.0f) const;

  private:
    struct Tri {
        int slot;
        glm::vec3 p[3];
    };
    std::string name_;
    std::vector<std::string> slots_;
    std::vector<Tri> triangles_;
};

}  // namespace lh::cargen
