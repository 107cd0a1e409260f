#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace lh {

class Spline;

// The band the navigation map draws along a route segment: a flat strip of widthMetres
// following the spline, facing up in the world whichever way the segment is turned, in the
// spline's own space so that it can sit on the segment's object. Both faces are kept, so the
// strip shows from above however the segment's points run.
std::shared_ptr<Mesh> BuildRouteLine(const Spline& spline, float widthMetres);

// A flat arrow pointing along +z, lengthMetres long, for marking the truck on the map.
std::shared_ptr<Mesh> BuildMapArrow(float lengthMetres);

}  // namespace lh
