/*
 * Tests the curve itself, in double precision and without an engine: length, evaluation by t from
 * 0 to 1, control point positions and nearest-point search. Shapes with known answers, such as
 * straight lines and circle arcs, are checked against formulas, the winding road against its own
 * step lengths and a brute-force search. The rule behind these tests is that t measures distance
 * along the curve, not the number of control points passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/kits/spline/SplineCurve.h"

namespace lh {
namespace {

constexpr double kPi = std::numbers::pi;

// Points on a quarter circle about the origin in the ground plane, from +x to +z.
std::vector<glm::dvec3> QuarterCircle(double radius, int points) {
    std::vector<glm::dvec3> circle;
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 puts the last point at a full quarter turn and needs at least two
        // points. Five points lie 22.5 degrees apart.
        const double angle = 0.5 * kPi * i / (points - 1);
        circle.emplace_back(radius * std::cos(angle), 0, radius * std::sin(angle));
    }
    return circle;
}

// A straight road up a slope, its points unevenly spaced.
const std::vector<glm::dvec3> kSlope = {
    {0, 0, 0}, {0, 0.5, 1}, {0, 2.5, 5}, {0, 3, 6}, {0, 3.5, 7}};
// The road climbs 0.5 per unit of z, so a unit of z is sqrt(1 + 0.25) of road, and it ends at z =
// 7.
const double kSlopeLength = 7 * std::sqrt(1.25);

// A bend to the left, then to the right, with a hill: a junction's approach.
const std::vector<glm::dvec3> kWinding = {
    {0, 0, 0}, {10, 1, 20}, {0, 2, 40}, {-15, 1, 55}, {-15, 0, 80}};

TEST(SplineCurve, LengthMatchesTheShape) {
    struct Case {
        std::string shape;
        std::vector<glm::dvec3> points;
        double length;
    };
    // The two points span a 3-4-5 triangle. A quarter circle measures radius times pi / 2, so 25
    // pi for a radius of 50. Half a percent of slack is left because the curve runs through the
    // circle's points without being a true arc.
    const Case cases[] = {
        {"two points", {{1, 2, 3}, {4, 6, 3}}, 5},
        {"evenly spaced line", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, 30},
        {"unevenly spaced slope", kSlope, kSlopeLength},
        {"quarter circle of 5 points", QuarterCircle(50, 5), 25 * kPi},
        {"quarter circle of 9 points", QuarterCircle(200, 9), 100 * kPi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SplineCurve(c.points).Length(), c.length, 0.005 * c.length) << c.shape;
    }
}

TEST(SplineCurve, EndsHitTheFirstAndLastControlPoints) {
    for (const auto& points : {kSlope, kWinding, QuarterCircle(50, 5)}) {
        const SplineCurve curve(points);
        EXPECT_LT(glm::distance(curve.Evaluate(0).position, points.front()), 1e-9);
        EXPECT_LT(glm::distance(curve.Evaluate(1).position, points.back()), 1e-9);
        // A t outside 0 to 1 is held at the nearer end.
        EXPECT_LT(glm::distance(curve.Evaluate(-0.5).position, points.front()), 1e-9);
        EXPECT_LT(glm::distance(curve.Evaluate(1.5).position, points.back()), 1e-9);
    }
    // Beyond its ends the curve runs on as if mirrored, so it leaves and arrives along the
    // chord to its neighbouring control point.
    const auto circle = QuarterCircle(50, 5);
    const SplineCurve curve(circle);
    EXPECT_NEAR(glm::dot(curve.Evaluate(0).tangent, glm::normalize(circle[1] - circle[0])), 1,
                1e-9);
    EXPECT_NEAR(glm::dot(curve.Evaluate(1).tangent, glm::normalize(circle[4] - circle[3])), 1,
                1e-9);
}

TEST(SplineCurve, EqualStepsOfTCoverEqualDistances) {
    const SplineCurve slope(kSlope);
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        const CurvePoint at = slope.Evaluate(t);
        // The slope starts at the origin and is straight, so distance from the start equals
        // distance along the curve. Its segments cover 1, 4, 1 and 1 in z, so a t that counted
        // segments would fail here.
        EXPECT_NEAR(glm::distance(at.position, kSlope.front()), t * kSlopeLength, 1e-6) << t;
        EXPECT_NEAR(glm::dot(at.tangent, glm::normalize(kSlope.back())), 1, 1e-9) << t;
    }

    const SplineCurve winding(kWinding);
    const int steps = 400;
    const double step = winding.Length() / steps;
    glm::dvec3 previous = winding.Evaluate(0).position;
    for (int i = 1; i <= steps; ++i) {
        const glm::dvec3 next = winding.Evaluate(static_cast<double>(i) / steps).position;
        // Samples are compared by straight distance, which falls slightly short of the arc; 400
        // steps keep them close enough for that gap to stay within 0.1 percent.
        ASSERT_NEAR(glm::distance(previous, next), step, 1e-3 * step) << i;
        previous = next;
    }
}

TEST(SplineCurve, ControlPointsLieWhereTheirLengthSaysSo) {
    const SplineCurve slope(kSlope);
    // Shares of the length, which on a straight slope are the z values 0, 1, 5, 6 and 7 over 7.
    const double expected[] = {0, 1.0 / 7, 5.0 / 7, 6.0 / 7, 1};
    for (std::size_t i = 0; i < kSlope.size(); ++i) {
        EXPECT_NEAR(slope.ControlPointT(i), expected[i], 1e-9) << i;
        EXPECT_LT(glm::distance(slope.Evaluate(slope.ControlPointT(i)).position, kSlope[i]), 1e-6);
    }
}

TEST(SplineCurve, NearestPointOfAStraightRoad) {
    const SplineCurve slope(kSlope);
    const glm::dvec3 along = glm::normalize(kSlope.back());
    const glm::dvec3 side{1, 0, 0};
    struct Case {
        std::string where;
        glm::dvec3 position;
        double t;
        double distance;
    };
    // The offset (0, 2, -1) is square to the road's direction (0, 1, 2), so it leaves t alone and
    // adds sqrt(5) of distance. Positions past an end belong to that end: 3 back and 1 aside make
    // sqrt(10).
    const Case cases[] = {
        {"on the road", along * (0.3 * kSlopeLength), 0.3, 0},
        {"beside the road", along * (0.6 * kSlopeLength) + 4.0 * side, 0.6, 4},
        {"above the road", along * (0.8 * kSlopeLength) + glm::dvec3(0, 2, -1), 0.8,
         std::sqrt(5.0)},
        {"before the start", -3.0 * along + side, 0, std::sqrt(10.0)},
        {"beyond the end", kSlope.back() + 2.0 * along, 1, 2},
    };
    for (const Case& c : cases) {
        const CurveHit hit = slope.Nearest(c.position);
        EXPECT_NEAR(hit.t, c.t, 1e-6) << c.where;
        EXPECT_NEAR(hit.distance, c.distance, 1e-6) << c.where;
        EXPECT_NEAR(glm::distance(hit.point, slope.Evaluate(hit.t).position), 0, 1e-5) << c.where;
    }
}

TEST(SplineCurve, NearestPointOfABendFindsTheTrueMinimum) {
    const SplineCurve winding(kWinding);
    // Positions on the curve, and the same pushed off it across the tangent, up and sideways.
    std::vector<glm::dvec3> positions;
    // The t a position must give, or -1 where it is not known beforehand.
    std::vector<double> onCurve;
    for (const double t : {0.0, 0.07, 0.25, 0.5, 0.61, 0.9, 1.0}) {
        const CurvePoint at = winding.Evaluate(t);
        const glm::dvec3 across = glm::normalize(glm::cross(at.tangent, glm::dvec3(0, 1, 0)));
        positions.push_back(at.position);
        onCurve.push_back(t);
        positions.push_back(at.position + 3.0 * across + glm::dvec3(0, 1.5, 0));
        onCurve.push_back(-1);
    }
    positions.emplace_back(40, 0, 40);  // far outside the bends
    onCurve.push_back(-1);
    positions.emplace_back(-3, 0, 45);  // inside the second bend
    onCurve.push_back(-1);

    for (std::size_t i = 0; i < positions.size(); ++i) {
        const CurveHit hit = winding.Nearest(positions[i]);
        // Brute force: a walk of the whole curve, then a finer one around its best step.
        double closest = std::numeric_limits<double>::infinity();
        double closestT = 0;
        // Keeps the closest sample across its calls. from and to are copies, so the second walk
        // keeps its window while closestT changes within it.
        const auto walk = [&](double from, double to, int steps) {
            for (int k = 0; k <= steps; ++k) {
                const double t = std::clamp(from + (to - from) * k / steps, 0.0, 1.0);
                const double d = glm::distance(winding.Evaluate(t).position, positions[i]);
                if (d < closest) {
                    closest = d;
                    closestT = t;
                }
            }
        };
        walk(0, 1, 1000);
        // The first walk steps by 0.001, so two steps to either side are searched again, now in
        // steps of 0.000004.
        walk(closestT - 0.002, closestT + 0.002, 1000);
        // Nearest may beat the samples, which can miss the exact minimum, but must not be worse.
        EXPECT_LE(hit.distance, closest + 1e-9) << i;
        EXPECT_NEAR(hit.t, closestT, 1e-4) << i;
        if (onCurve[i] >= 0) {
            EXPECT_NEAR(hit.t, onCurve[i], 1e-6) << i;
            EXPECT_NEAR(hit.distance, 0, 1e-6) << i;
        }
    }
}

TEST(SplineCurve, DegenerateControlPointsStayWellBehaved) {
    const SplineCurve none(std::vector<glm::dvec3>{});
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(none.Evaluate(0.5).position, glm::dvec3(0));

    const SplineCurve one({{4, 5, 6}});
    EXPECT_EQ(one.Evaluate(0.3).position, glm::dvec3(4, 5, 6));
    // One point gives no direction, so the tangent falls back to +z.
    EXPECT_EQ(one.Evaluate(0.3).tangent, glm::dvec3(0, 0, 1));
    EXPECT_NEAR(one.Nearest({4, 5, 9}).distance, 3, 1e-12);

    // Doubled points make segments of length 0, which must neither break the tangent nor use up a
    // share of t: t = 0.5 is still z = 10.
    const SplineCurve repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(repeated.Length(), 20, 1e-6);
    for (const double t : {0.0, 0.5, 1.0}) {
        EXPECT_NEAR(repeated.Evaluate(t).position.z, 20 * t, 1e-6) << t;
        EXPECT_NEAR(repeated.Evaluate(t).tangent.z, 1, 1e-6) << t;
    }
    EXPECT_NEAR(repeated.Nearest({1, 0, 10}).t, 0.5, 1e-6);
}

}  // namespace
}  // namespace lh
