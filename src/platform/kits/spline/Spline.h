#pragma once

#include <cstddef>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/kits/spline/SplineCurve.h"

namespace lh {

struct SplinePoint {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0, 0, 1};  // unit, toward the spline's end
};

struct SplineHit {
    float t = 0;  // 0 at the start .. 1 at the end, by length
    glm::vec3 point{0.0f};
    float distance = 0;
};

// A smooth path through the object's children, its control points, in their order: the
// centripetal Catmull-Rom curve through their local positions, which are in the spline's
// space. Parameters t run from 0 at the first control point to 1 at the last by length, so
// equal steps of t cover equal distances. The curve is built on first use and kept; Rebuild
// makes the next use read the control points again.
class Spline : public Component {
  public:
    float Length() const;
    SplinePoint Evaluate(float t) const;
    // The point of the curve nearest to a position in the spline's space.
    SplineHit Nearest(glm::vec3 localPosition) const;
    std::size_t controlPointCount() const;
    float ControlPointT(std::size_t index) const;

    void Rebuild() { built_ = false; }
    // Turns every control point to face along the curve (its up axis toward the spline's).
    void ComputeOrientation();

    glm::vec3 LocalToWorld(glm::vec3 localPosition) const;
    glm::vec3 WorldToLocal(glm::vec3 worldPosition) const;
    glm::vec3 LocalToWorldDirection(glm::vec3 localDirection) const;
    SplinePoint EvaluateWorld(float t) const;

  private:
    const SplineCurve& curve() const;

    mutable SplineCurve curve_;
    mutable bool built_ = false;
};

}  // namespace lh
