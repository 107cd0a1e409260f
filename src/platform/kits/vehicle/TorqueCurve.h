#pragma once

#include <glm/vec2.hpp>
#include <span>

namespace lh {

// An engine's full-throttle torque (newton metres) over its speed (rpm), straight between
// the given points and flat beyond the first and the last.
class TorqueCurve {
  public:
    // Points as (rpm, torque), in rising rpm; the curve only looks at them.
    explicit TorqueCurve(std::span<const glm::vec2> points) : points_(points) {}

    float Evaluate(float rpm) const;
    // The highest power along the curve, in watts, and the engine speed where it lies.
    glm::vec2 PeakPower() const;

  private:
    std::span<const glm::vec2> points_;
};

}  // namespace lh
