#pragma once

#include "platform/model/Model.h"

namespace lh::worldgen {

// The furniture every city shares, one mesh each so that the renderer draws them instanced;
// the model "World/Street" holds:
//   "Signal"      a traffic signal's pole and housing, facing +z, with the stop line on the
//                 road to its right (+x) across the lane it controls;
//   "SignalLamp"  one lamp of the housing, for the children "Red", "Amber", "Green";
//   "LampPost"    a street lamp's mast and arm reaching over the road (+x);
//   "LampHead"    the lamp at the arm's end, drawn in a glowing material.
Model StreetModel();

// Where the lamps of a signal sit in its frame: red on top.
inline constexpr float kSignalLampHeights[] = {3.05f, 2.75f, 2.45f};  // red, amber, green
inline constexpr float kSignalLampForward = 0.17f;
// How far the street lamp's head reaches out over the road and how high it hangs.
inline constexpr float kLampReach = 2.2f;
inline constexpr float kLampHeight = 8.0f;

}  // namespace lh::worldgen
