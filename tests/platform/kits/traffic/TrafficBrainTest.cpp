/*
 * Checks the acceleration that a default-built TrafficBrain picks from a car's speed, its free
 * speed and whatever lies ahead. Each case asks the brain once, without a world or any frames, and
 * holds the answer between two inclusive bounds, so a small shift in the value still passes.
 * Negative values are braking.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TrafficFixture.h"
#include "platform/kits/traffic/TrafficBrain.h"

namespace lh::test {
namespace {

struct FollowCase {
    const char* name;
    float speed;
    float freeSpeed;
    // Empty means an open road. Otherwise it gives the gap, the speed of what is ahead and its
    // kind: {20, 0, Kind::Vehicle} is a standing car 20 m in front.
    std::optional<TrafficObstacle> obstacle;
    float lowest;
    float highest;
};

class TrafficBrainFollowTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(TrafficBrainFollowTest, AccelerationSuitsTheRoadAhead) {
    TrafficBrain brain;
    const FollowCase& c = GetParam();
    const float a = brain.Acceleration(c.speed, c.freeSpeed, c.obstacle);
    EXPECT_GE(a, c.lowest);
    EXPECT_LE(a, c.highest);
}

using Kind = TrafficObstacle::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficBrainFollowTest,
    ::testing::Values(FollowCase{"StandingOnAnEmptyRoadPullsAway", 0, 25, std::nullopt, 1.4f, 1.5f},
                      FollowCase{"AtCruiseHolds", 25, 25, std::nullopt, -0.05f, 0.05f},
                      FollowCase{"TooFastForACurveSlows", 25, 12, std::nullopt, -8.0f, -1.0f},
                      FollowCase{"FarBehindASameSpeedCarHolds", 20, 25,
                                 TrafficObstacle{200, 20, Kind::Vehicle}, 0.0f, 1.0f},
                      FollowCase{"ClosingOnAStandingCarBrakesHard", 20, 25,
                                 TrafficObstacle{20, 0, Kind::Vehicle}, -8.0f, -5.0f},
                      FollowCase{"AtTheStopLineStaysStanding", 0, 14,
                                 TrafficObstacle{3, 0, Kind::StopLine}, -8.0f, 0.05f},
                      FollowCase{"ApproachingARedLightEasesOff", 14, 14,
                                 TrafficObstacle{80, 0, Kind::StopLine}, -3.0f, -0.3f}),
    [](const ::testing::TestParamInfo<FollowCase>& param) { return param.param.name; });

}  // namespace
}  // namespace lh::test
