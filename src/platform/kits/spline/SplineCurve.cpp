/*
 * Builds a table of arc lengths and positions along the cubic segments, then answers queries by
 * finding a table interval and refining inside it. Evaluate goes from length to the segment's own
 * parameter u, by table lookup and Newton steps; Nearest goes from a position to u by
 * golden-section search and converts back to length. Both rely on arc_ and samples_ having the
 * same indices, with sample i at segment i / 16. A curve without segments leaves both tables empty
 * and answers from only_.
 */
#include "platform/kits/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/kits/spline/CatmullRom.h"

namespace lh {

namespace {

// Sixteen samples per segment keep every table interval short enough that the distance to
// a point has a single minimum in it, even on the tight bends of a junction.
constexpr std::size_t kSamplesPerSegment = 16;
// A power of two, so multiples of it are exact and the interval bounds computed in different
// methods agree.
constexpr double kStep = 1.0 / kSamplesPerSegment;
constexpr int kNewtonSteps = 4;
// Each step keeps 0.618 of the bracket: 48 of them narrow an interval to 1e-10 of its size.
constexpr int kGoldenSteps = 48;
const double kGoldenRatio = (std::sqrt(5.0) - 1.0) / 2.0;

// Five-point Gauss-Legendre quadrature on -1..1: exact for polynomials up to degree nine,
// and the speed along a short stretch of a cubic is very nearly one.
constexpr double kGaussNodes[] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                  0.9061798459386640};
constexpr double kGaussWeights[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                    0.2369268850561891, 0.2369268850561891};

double Squared(const glm::dvec3& v) {
    return glm::dot(v, v);
}

}  // namespace

SplineCurve::SplineCurve(const std::vector<glm::dvec3>& controlPoints)
    : segments_(CentripetalCatmullRom(controlPoints)) {
    // With no control points at all, only_ keeps its default, the origin.
    if (segments_.empty()) {
        if (!controlPoints.empty()) only_ = controlPoints.front();
        return;
    }
    // Neighbouring segments share the sample where they meet, hence one extra for the whole curve:
    // 3 segments give 49 samples.
    const std::size_t count = segments_.size() * kSamplesPerSegment + 1;
    arc_.reserve(count);
    samples_.reserve(count);
    arc_.push_back(0.0);
    samples_.push_back(segments_.front().Position(0.0));
    for (std::size_t segment = 0; segment < segments_.size(); ++segment) {
        for (std::size_t j = 1; j <= kSamplesPerSegment; ++j) {
            const double u = static_cast<double>(j) * kStep;
            // A running sum of lengths that are never negative, so the table is sorted, as the
            // binary search in Evaluate requires.
            arc_.push_back(arc_.back() + ArcLength(segment, u - kStep, u));
            samples_.push_back(segments_[segment].Position(u));
        }
    }
}

double SplineCurve::ArcLength(std::size_t segment, double from, double to) const {
    // Maps the nodes from -1..1 onto from..to. The weights add up to 2, so a constant speed of 3
    // over a step of 0.0625 gives 6 * 0.03125 = 0.1875.
    const double half = 0.5 * (to - from);
    const double middle = 0.5 * (to + from);
    double sum = 0.0;
    for (std::size_t i = 0; i < std::size(kGaussNodes); ++i) {
        sum += kGaussWeights[i] *
               glm::length(segments_[segment].Derivative(middle + half * kGaussNodes[i]));
    }
    return sum * half;
}

glm::dvec3 SplineCurve::TangentAt(std::size_t segment, double u) const {
    // Compared with squared lengths, so it stands for a derivative of length 1e-6.
    constexpr double kStill = 1e-12;
    const glm::dvec3 own = segments_[segment].Derivative(u);
    if (Squared(own) > kStill) return glm::normalize(own);
    // A segment between repeated points has no direction of its own: take its neighbours'.
    for (std::size_t next = segment + 1; next < segments_.size(); ++next) {
        const glm::dvec3 ahead = segments_[next].Derivative(0.0);
        if (Squared(ahead) > kStill) return glm::normalize(ahead);
    }
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping
    // round, and segment 0 skips the loop.
    for (std::size_t previous = segment; previous-- > 0;) {
        const glm::dvec3 behind = segments_[previous].Derivative(1.0);
        if (Squared(behind) > kStill) return glm::normalize(behind);
    }
    return {0, 0, 1};
}

CurvePoint SplineCurve::Evaluate(double t) const {
    if (segments_.empty()) return {only_, {0, 0, 1}};
    const double wanted = std::clamp(t, 0.0, 1.0) * Length();
    const std::size_t intervals = arc_.size() - 1;
    // Finds the first sample beyond the wanted length; the interval starts one before it. With
    // lengths 0, 2, 2, 5 and 2 wanted, that is interval 2, past the empty one. At t = 1 no sample
    // lies beyond, and the upper limit brings the index back to the last interval.
    const auto above = std::upper_bound(arc_.begin(), arc_.end(), wanted);
    const std::size_t interval =
        std::min<std::size_t>(std::max<std::ptrdiff_t>(above - arc_.begin() - 1, 0), intervals - 1);
    // Interval 35, for example, is in segment 2 and starts at u = 3/16.
    const std::size_t segment = interval / kSamplesPerSegment;
    const double from = static_cast<double>(interval % kSamplesPerSegment) * kStep;
    const double span = arc_[interval + 1] - arc_[interval];
    const double along = wanted - arc_[interval];
    double u = from;
    if (span > 0.0) {
        // The first guess treats the speed as constant across the interval; the Newton steps then
        // correct it.
        u = from + kStep * std::clamp(along / span, 0.0, 1.0);
        for (int step = 0; step < kNewtonSteps; ++step) {
            const double speed = glm::length(segments_[segment].Derivative(u));
            if (speed <= 0.0) break;
            // The derivative of arc length by u is the speed, which makes this a Newton step. The
            // clamp keeps u inside the interval that the table picked.
            u = std::clamp(u - (ArcLength(segment, from, u) - along) / speed, from, from + kStep);
        }
    }
    return {segments_[segment].Position(u), TangentAt(segment, u)};
}

CurveHit SplineCurve::NearestInInterval(std::size_t interval, const glm::dvec3& position) const {
    const std::size_t segment = interval / kSamplesPerSegment;
    const CubicSegment& piece = segments_[segment];
    const double from = static_cast<double>(interval % kSamplesPerSegment) * kStep;
    // The squared distance has its minimum at the same u and saves a square root per probe.
    const auto distance2 = [&](double u) { return Squared(piece.Position(u) - position); };
    double low = from;
    double high = from + kStep;
    double left = high - kGoldenRatio * (high - low);
    double right = low + kGoldenRatio * (high - low);
    double leftDistance = distance2(left);
    double rightDistance = distance2(right);
    for (int step = 0; step < kGoldenSteps; ++step) {
        if (leftDistance <= rightDistance) {
            // The golden ratio places the remaining inner point exactly where the narrower bracket
            // needs one, so each step costs a single new distance.
            high = right;
            right = left;
            rightDistance = leftDistance;
            left = high - kGoldenRatio * (high - low);
            leftDistance = distance2(left);
        } else {
            low = left;
            left = right;
            leftDistance = rightDistance;
            right = low + kGoldenRatio * (high - low);
            rightDistance = distance2(right);
        }
    }
    const double u = 0.5 * (low + high);
    const glm::dvec3 point = piece.Position(u);
    const double length = Length();
    // The table gives the length up to the interval and the quadrature the rest, so t matches what
    // Evaluate expects.
    const double t = length > 0.0 ? (arc_[interval] + ArcLength(segment, from, u)) / length : 0.0;
    return {std::clamp(t, 0.0, 1.0), point, glm::distance(point, position)};
}

CurveHit SplineCurve::Nearest(const glm::dvec3& position) const {
    if (segments_.empty()) return {0.0, only_, glm::distance(only_, position)};
    // Every sample closer than its neighbours marks a bracket around a local minimum; the
    // closest of the refined minima wins, the earliest on a tie.
    std::vector<double> distances(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i)
        distances[i] = Squared(samples_[i] - position);
    const std::size_t last = samples_.size() - 1;
    CurveHit best{.distance = std::numeric_limits<double>::infinity()};
    const auto consider = [&](std::size_t interval) {
        const CurveHit hit = NearestInInterval(interval, position);
        if (hit.distance < best.distance) best = hit;
    };
    for (std::size_t i = 0; i <= last; ++i) {
        // Equal neighbours count as closest too, so a minimum midway between two samples is not
        // missed.
        const bool closest = (i == 0 || distances[i] <= distances[i - 1]) &&
                             (i == last || distances[i] <= distances[i + 1]);
        if (!closest) continue;
        // The true minimum may lie on either side of the closest sample, so both intervals are
        // searched; the first and last samples have only one.
        if (i > 0) consider(i - 1);
        if (i < last) consider(i);
    }
    return best;
}

double SplineCurve::ControlPointT(std::size_t index) const {
    const double length = Length();
    if (segments_.empty() || length <= 0.0) return 0.0;
    // Control point i begins segment i, and the last one ends the last segment, so an index past
    // the end gives the curve's end. With 3 segments, index 2 reads entry 32 and index 3 or more
    // reads entry 48.
    const std::size_t knot = std::min(index, segments_.size());
    return arc_[knot * kSamplesPerSegment] / length;
}

}  // namespace lh
