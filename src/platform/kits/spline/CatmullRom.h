#pragma once

#include <vector>

#include "platform/kits/spline/CubicSegment.h"

namespace lh {

// The centripetal Catmull-Rom curve through the points, one segment between each neighbouring
// pair. Centripetal knots (spaced by the square root of the distance between points) keep the
// curve free of the loops and cusps the uniform kind makes where points crowd, and it stays on
// the line through collinear points. The ends continue as if a mirrored point lay beyond each
// one. Repeated points give segments of zero length. Fewer than two points give none.
std::vector<CubicSegment> CentripetalCatmullRom(const std::vector<glm::dvec3>& points);

}  // namespace lh
