#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/model/Model.h"

namespace lh::worldgen {

// Collects triangles into a model mesh in the engine's convention: a triangle's front is the
// side from which its corners run clockwise, and its normal is cross(b - a, c - a).
class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four corners in clockwise order seen from the front; flat-shaded.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvA, glm::vec2 uvC);
    // The same with an explicit uv per corner.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uvA, glm::vec2 uvB,
              glm::vec2 uvC, glm::vec2 uvD);
    // An upright box on its base centre, turned by yaw radians about y; uvs span [uv0, uv1]
    // on every side, stretched over the given metres so textures keep their scale.
    void Box(glm::vec3 base, glm::vec3 size, float yaw, glm::vec2 uv0, glm::vec2 uv1,
             glm::vec2 metresPerTile = {0, 0}, bool top = true);

    bool empty() const { return mesh_.indices.empty(); }
    std::size_t vertexCount() const { return mesh_.positions.size(); }
    ModelMesh Take() { return std::move(mesh_); }
    ModelMesh& mesh() { return mesh_; }

  private:
    ModelMesh mesh_;
};

}  // namespace lh::worldgen
