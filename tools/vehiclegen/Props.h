#pragma once

#include <vector>

#include "MeshBuilder.h"

namespace lh::vehiclegen {

// Cab accessories, "Top1", "Top2", "Middle1".."Middle3", "Bottom1".."Bottom3": each built
// round its fitting node (roof front edge, front face, bumper's lower front edge) so that it
// fits every truck at the identity placement.
std::vector<BuiltMesh> BuildAccessories();

// The painted outline of a parking bay, "Marks", lying on the ground.
BuiltMesh BuildParkSpotMarks();

// The test track: ground, a road loop with a curve and a ramp, walls; meshes "Ground",
// "Road", "Lines", "Ramp", "Walls", "Stage".
struct TrackLayout {
    float loopRadius = 45.0f;  // the curve at each end of the loop
    float straight = 160.0f;   // length of the two straights
    float rampLength = 30.0f;  // up, level and down again, on the return straight
    float rampHeight = 2.5f;
    float roadWidth = 9.0f;
};
std::vector<BuiltMesh> BuildTrack(const TrackLayout& layout);

}  // namespace lh::vehiclegen
