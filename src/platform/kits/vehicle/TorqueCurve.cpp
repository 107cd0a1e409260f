/*
 * Reads torque from a list of points and searches the curve for its highest power, with PeakPower
 * calling Evaluate for each sample. The points are borrowed, so their storage must outlive the
 * curve.
 */
#include "platform/kits/vehicle/TorqueCurve.h"

#include <algorithm>
#include <numbers>

namespace lh {

float TorqueCurve::Evaluate(float rpm) const {
    if (points_.empty()) return 0.0f;
    if (rpm <= points_.front().x) return points_.front().y;
    if (rpm >= points_.back().x) return points_.back().y;
    // The end checks above leave a point on each side of rpm. Taking the first one strictly beyond
    // it keeps b.x above a.x, so the division below is never by zero.
    const auto upper =
        std::upper_bound(points_.begin(), points_.end(), rpm,
                         [](float value, glm::vec2 point) { return value < point.x; });
    const glm::vec2 b = *upper;
    const glm::vec2 a = *(upper - 1);
    return a.y + (b.y - a.y) * (rpm - a.x) / (b.x - a.x);
}

glm::vec2 TorqueCurve::PeakPower() const {
    glm::vec2 best(0.0f);
    if (points_.empty()) return best;
    // Power peaks between points too, so sample finely.
    const float from = points_.front().x;
    const float to = points_.back().x;
    constexpr int kSamples = 512;
    for (int i = 0; i <= kSamples; ++i) {
        const float rpm = from + (to - from) * static_cast<float>(i) / kSamples;
        const float watts = Evaluate(rpm) * rpm * 2.0f * std::numbers::pi_v<float> / 60.0f;
        // Of equal peaks the lowest speed wins, and a curve without positive power returns (0, 0).
        if (watts > best.x) best = {watts, rpm};
    }
    return best;
}

}  // namespace lh
