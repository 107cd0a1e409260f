/*
 * Moves a linear lean towards the held direction and shapes it with a smoothstep when it is read.
 */
#include "platform/input/TiltEaser.h"

#include <algorithm>
#include <cmath>

namespace lh {

void TiltEaser::Update(int direction, double seconds) {
    const double target = std::clamp(direction, -1, 1);
    const double step = seconds / kEaseSeconds;
    // Stopping at the target keeps a long frame from overshooting it.
    lean_ = lean_ < target ? std::min(lean_ + step, target) : std::max(lean_ - step, target);
}

float TiltEaser::value() const {
    const double t = std::abs(lean_);
    const double eased = t * t * (3.0 - 2.0 * t);
    return static_cast<float>(std::copysign(eased, lean_)) * kMaximumTilt;
}

}  // namespace lh
