/*
 * Stores a lane as evenly spaced points, so that a distance s becomes an index by one division. At
 * turns s into a position and direction, and the two Project methods go the other way, from a
 * world position to s, measuring on the ground plane. ComputeSpeeds fills a speed limit per point,
 * which AdvisorySpeed then reads; until it has run, the limit is too high to matter.
 */
#include "platform/kits/traffic/TrafficLane.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace lh {
namespace {

float FlatDistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b, float* along) {
    const glm::vec2 ab(b.x - a.x, b.z - a.z);
    const glm::vec2 ap(p.x - a.x, p.z - a.z);
    const float span = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment. Two points at the same spot on the ground
    // have no direction, so the first one is used.
    const float u = span > 0 ? std::clamp(glm::dot(ap, ab) / span, 0.0f, 1.0f) : 0.0f;
    *along = u;
    return glm::length(ap - ab * u);
}

}  // namespace

// Needs at least two points, since the lookups work on segments. The length comes from the
// spacing, not from measuring: 101 points 2 m apart make 200 m. It reads the member points_, which
// is initialised before it; the parameter has been moved from.
TrafficLane::TrafficLane(std::string name, std::vector<LanePoint> points, float spacing, bool city)
    : name_(std::move(name)),
      points_(std::move(points)),
      spacing_(spacing),
      length_(spacing * static_cast<float>(points_.size() - 1)),
      city_(city) {
    min_ = max_ = points_.front().position;
    for (const LanePoint& p : points_) {
        min_ = glm::min(min_, p.position);
        max_ = glm::max(max_, p.position);
    }
    speeds_.assign(points_.size(), 1000.0f);
}

LanePoint TrafficLane::At(float s) const {
    const float at = std::clamp(s, 0.0f, length_) / spacing_;
    // With 2 m spacing, s = 7 gives 3.5: segment 3, halfway. The cap at the second to last point
    // makes the lane's very end the last segment at f = 1 instead of reading past the points.
    const auto i = std::min(static_cast<std::size_t>(at), points_.size() - 2);
    const float f = at - static_cast<float>(i);
    const LanePoint& a = points_[i];
    const LanePoint& b = points_[i + 1];
    glm::vec3 tangent = a.tangent + (b.tangent - a.tangent) * f;
    const float size = glm::length(tangent);
    // Blending two unit tangents shortens the result, so it is scaled back to unit length.
    // Opposite tangents cancel out midway, and then the first one is used.
    return {a.position + (b.position - a.position) * f, size > 0 ? tangent / size : a.tangent};
}

float TrafficLane::Project(glm::vec3 world, float guess, float window, float* distance) const {
    const auto last = static_cast<long>(points_.size()) - 2;
    const long from = std::clamp(static_cast<long>((guess - window) / spacing_), 0L, last);
    // Whole segments covering the window, cut to the lane: a guess of 100 m with 10 m either way
    // and 2 m spacing searches segments 45 to 56.
    const long to = std::clamp(static_cast<long>((guess + window) / spacing_) + 1, 0L, last);
    float best = 1e30f;
    float bestS = guess;
    for (long i = from; i <= to; ++i) {
        float u = 0;
        const auto at = static_cast<std::size_t>(i);
        const float d =
            FlatDistanceToSegment(world, points_[at].position, points_[at + 1].position, &u);
        // On a tie the segment nearer to the lane's start wins.
        if (d < best) {
            best = d;
            bestS = (static_cast<float>(i) + u) * spacing_;
        }
    }
    if (distance) *distance = best;
    return bestS;
}

float TrafficLane::ProjectAnywhere(glm::vec3 world, float* distance) const {
    // A motorway lane holds thousands of points: every sixteenth finds the stretch, which is
    // then searched point by point.
    constexpr std::size_t kStride = 16;
    if (points_.size() <= 4 * kStride) return Project(world, length_ * 0.5f, length_, distance);
    float best = 1e30f;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < points_.size(); i += kStride) {
        const glm::vec3 p = points_[i].position;
        // Squared distances are enough to compare, which saves a root per point.
        const float d = (p.x - world.x) * (p.x - world.x) + (p.z - world.z) * (p.z - world.z);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // The window reaches one and a half strides, 24 points, to either side of the coarse hit, so
    // the gaps to its sampled neighbours are covered.
    return Project(world, static_cast<float>(nearest) * spacing_,
                   static_cast<float>(kStride) * spacing_ * 1.5f, distance);
}

float TrafficLane::AdvisorySpeed(float s) const {
    const float at = std::clamp(s, 0.0f, length_) / spacing_;
    const auto i = std::min(static_cast<std::size_t>(at), points_.size() - 2);
    // The lower of the segment's two ends, so a limit applies from the point before it and is not
    // averaged away.
    return std::min(speeds_[i], speeds_[i + 1]);
}

void TrafficLane::ComputeSpeeds(float cruise, float lateralAcceleration, float braking) {
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Curvature from the turn of the tangent over the neighbouring samples.
        const std::size_t a = i > 0 ? i - 1 : i;
        // The end points have one neighbour, so they measure over one spacing instead of two.
        const std::size_t b = i + 1 < n ? i + 1 : i;
        const float turn =
            std::acos(std::clamp(glm::dot(points_[a].tangent, points_[b].tangent), -1.0f, 1.0f));
        const float span = spacing_ * static_cast<float>(b - a);
        const float curvature = span > 0 ? turn / span : 0.0f;
        // From v² * curvature = lateral acceleration: a turn of 0.1 rad over 4 m is a curvature of
        // 0.025, and 2.5 m/s² allows 10 m/s. Near-straight stretches skip the division and get
        // cruise.
        speeds_[i] = curvature > 1e-5f
                         ? std::min(cruise, std::sqrt(lateralAcceleration / curvature))
                         : cruise;
    }
    // Runs from the end to the start because each point needs the final limit of the one after it.
    // Before a 10 m/s point, braking at 2 m/s² over 2 m allows √108, about 10.4 m/s. The last
    // point keeps its own limit, so a curve on the following lane has no effect here.
    for (std::size_t i = n - 1; i-- > 0;) {
        const float reachable = std::sqrt(speeds_[i + 1] * speeds_[i + 1] + 2 * braking * spacing_);
        speeds_[i] = std::min(speeds_[i], reachable);
    }
}

}  // namespace lh
