#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace lh {

// A run of a mesh's indices drawn with one material.
struct ModelPrimitive {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::string material;  // a material resource name, e.g. "Truck/Paint"; may be empty
};

// One named mesh of a model file, in the engine's space: metres, y up, z forward, front faces
// wound clockwise as seen from outside. Normals, uvs and colours are empty or one per position.
struct ModelMesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;      // three per triangle
    std::vector<ModelPrimitive> primitives;  // empty: one primitive of all indices
};

// The meshes of one glTF file, looked up by name.
struct Model {
    std::vector<ModelMesh> meshes;

    const ModelMesh* Find(const std::string& meshName) const;
};

}  // namespace lh
