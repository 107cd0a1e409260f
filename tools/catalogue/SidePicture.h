#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/model/Model.h"

namespace lh {

// A mesh placed in the vehicle's space for the picture.
struct PlacedMesh {
    const ModelMesh* mesh = nullptr;
    glm::vec3 offset{0.0f};
    bool mirrored = false;                 // turned half round about y, as the left wheels are
    glm::vec3 paint{0.78f, 0.80f, 0.84f};  // for a mesh without vertex colours
};

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The vehicle seen from its left side, front to the left, fitted into the picture with a
// margin on a transparent ground: the nearest surface wins and is shaded by a light from
// above and in front, so the shape reads at the size of a list row.
Picture DrawSideView(const std::vector<PlacedMesh>& meshes, int width, int height);

}  // namespace lh
