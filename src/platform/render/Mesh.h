#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/LifeToken.h"

namespace lh {

// A run of a mesh's indices drawn with one material: a glTF primitive, a part of a truck.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles with their vertex attributes, in the engine's space (y up, z forward, front faces
// wound clockwise as seen from outside). Normals, uvs, tangents and colours are either empty or
// one per position. Submeshes cover the indices; a mesh without any is one submesh of all of them.
class Mesh {
  public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> tangents;  // xyz direction, w the bitangent's handedness
    // Multiply the material's colour, alpha too; like material colours they are taken as
    // painted, in the game's gamma space.
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;
    // The material each submesh is drawn with when its renderer names none (a model's
    // primitives name theirs); empty names, or none at all, leave it to the renderer.
    std::vector<std::string> submeshMaterials;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    std::size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    SubMesh submesh(std::size_t index) const;
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Bumped by MarkChanged so the renderer knows to upload the mesh again.
    std::uint64_t version() const { return version_; }
    // Call after editing the arrays: recomputes the bounds and asks for a new upload.
    void MarkChanged();

    const LifeToken& life() const { return life_; }

  private:
    LifeToken life_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace lh
