#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/kits/spline/CubicSegment.h"

namespace lh {

struct CurvePoint {
    glm::dvec3 position{0.0};
    glm::dvec3 tangent{0, 0, 1};  // unit, toward the curve's end
};

struct CurveHit {
    double t = 0;  // 0 at the start .. 1 at the end, by length along the curve
    glm::dvec3 point{0.0};
    double distance = 0;
};

// The centripetal Catmull-Rom curve through control points, walked by length: t = 0.5 is
// halfway along it whatever the spacing of the points. A table of arc lengths, a fixed number
// of samples per segment, serves both the walk and the nearest-point search.
class SplineCurve {
  public:
    SplineCurve() = default;
    explicit SplineCurve(const std::vector<glm::dvec3>& controlPoints);

    double Length() const { return arc_.empty() ? 0.0 : arc_.back(); }
    std::size_t segmentCount() const { return segments_.size(); }

    // With fewer than two control points the curve is the one point (or the origin) and its
    // tangent +z.
    CurvePoint Evaluate(double t) const;
    CurveHit Nearest(const glm::dvec3& position) const;
    // Where a control point lies on the curve.
    double ControlPointT(std::size_t index) const;

  private:
    // Interval i of the table runs from sample i to sample i + 1 within one segment.
    double ArcLength(std::size_t segment, double from, double to) const;
    glm::dvec3 TangentAt(std::size_t segment, double u) const;
    CurveHit NearestInInterval(std::size_t interval, const glm::dvec3& position) const;

    std::vector<CubicSegment> segments_;
    std::vector<double> arc_;  // length from the start to each sample
    std::vector<glm::dvec3> samples_;
    glm::dvec3 only_{0.0};  // the one control point of a curve without segments
};

}  // namespace lh
