#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "MeshBuilder.h"
#include "Styles.h"

namespace lh::vehiclegen {

// Trailers share one frame of reference: origin on the ground under the trailer's middle,
// +z towards the truck, the kingpin above kKingpinZ at kKingpinHeight.
inline constexpr float kKingpinZ = 5.3f;
inline constexpr float kKingpinHeight = 1.3f;
inline constexpr float kTrailerFront = 6.6f;
inline constexpr float kTrailerRear = -7.0f;

struct TrailerMeshes {
    BuiltMesh body, bodyLod, cargo;  // cargo may be empty
    BuiltMesh tail, reverse, indicatorLeft, indicatorRight;
    std::vector<float> axles;
    float wheelX = 1.02f;
    glm::vec3 colliderCenter{0.0f};
    glm::vec3 colliderSize{1.0f};
    // A raised neck over the truck for trailers whose deck drops behind it: (centre, size).
    std::vector<std::pair<glm::vec3, glm::vec3>> neck;
    float centerOfMassHeight = 2.0f;
};

TrailerMeshes BuildTrailer(const TrailerStyle& style);

// The wheel every trailer shares, "Wheel", and its lower-detail twin "WheelLod".
std::vector<BuiltMesh> BuildTrailerWheels();

}  // namespace lh::vehiclegen
