#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "MeshBuilder.h"
#include "Styles.h"

namespace lh::vehiclegen {

// Where a truck's parts ended up, for its template: nodes are placed on these.
struct TruckLayout {
    float frontZ = 0;    // the bumper's front
    float cabBackZ = 0;  // the cab's back wall
    float roof = 0;
    glm::vec3 roofFront{0.0f};     // the cab-top accessory's fitting point, truck space
    glm::vec3 frontFace{0.0f};     // the middle accessory's fitting point
    glm::vec3 bumperBottom{0.0f};  // the bottom accessory's fitting point
    glm::vec3 eye{0.0f};           // the driver's eyes
    glm::vec3 mirror{0.0f};        // the right main mirror's glass (the left one is mirrored)
    glm::vec3 steeringWheel{0.0f};
    float steeringTilt = 0;  // degrees about x
    glm::vec3 wiperPivots[2]{};
    float windscreenTilt = 0;   // degrees about x that lay a wiper on the glass
    glm::vec3 headlight{0.0f};  // between the low beams
    float frontAxle = 2.2f;
    float rearEnd = 0;
    float wheelX = 1.0f;  // wheel centres either side
    float dualWheelX = 0.93f;
};

// The meshes of one truck, each with the materials of its primitives.
struct TruckMeshes {
    BuiltMesh cab, cabLod, body, bodyLod, interior, steeringWheel, wiper, rain, rain2;
    BuiltMesh headLow, headHigh, tail, reverse, indicatorLeft, indicatorRight;
    TruckLayout layout;
};

TruckMeshes BuildTruck(const TruckStyle& style);

// The wheels every truck shares: "Front" (single tyre) and "Dual", with lower-detail twins.
std::vector<BuiltMesh> BuildTruckWheels();

// A tyre and rim along the x axis, the rim facing +x.
void AddWheel(MeshBuilder& b, float radius, float width, bool dual, int segments);

}  // namespace lh::vehiclegen
