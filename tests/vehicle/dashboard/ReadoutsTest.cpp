/*
 * Checks the plain functions behind the dashboard's readouts and the cruise control with tables of
 * inputs and expected results, without an engine or a scene.
 */
#include <gtest/gtest.h>

#include "vehicle/dashboard/CruiseKeeper.h"
#include "vehicle/dashboard/DashboardReadouts.h"

namespace lh {
namespace {

struct GearCase {
    int index;
    bool changing;
    int direction;
    const char* shown;
};

TEST(GearTextTest, ShowsTheGearPlateNumber) {
    // A gear change wins over the direction, so reverse while changing shows N, not R. An index
    // off either end of the seven plates, -1 or 7, gives D0.
    const GearCase cases[] = {
        {0, false, 1, "D2"},  {1, false, 1, "D5"},  {2, false, 1, "D6"},  {3, false, 1, "D8"},
        {4, false, 1, "D10"}, {5, false, 1, "D11"}, {6, false, 1, "D12"}, {7, false, 1, "D0"},
        {-1, false, 1, "D0"}, {3, true, 1, "N"},    {0, false, -1, "R"},  {0, true, -1, "N"},
    };
    for (const GearCase& c : cases) {
        EXPECT_EQ(GearText(c.index, c.changing, c.direction), c.shown)
            << "gear " << c.index << (c.changing ? " changing" : "") << " direction "
            << c.direction;
    }
}

TEST(ClockTextTest, CutsHoursAndMinutes) {
    // Minutes are cut, not rounded: 0.999 h is 59.94 minutes and shows 0:59. 9.1 is stored
    // slightly below its value, so cutting (9.1 - 9) * 60 would give 5 minutes; the text must
    // still be 9:06.
    const std::pair<double, const char*> cases[] = {
        {13.75, "13:45"}, {7.5, "7:30"},    {0.999, "0:59"}, {0.0, "0:00"},
        {12.0, "12:00"},  {23.99, "23:59"}, {9.1, "9:06"},
    };
    for (const auto& [hour, shown] : cases)
        EXPECT_EQ(ClockText(hour), shown) << "hour " << hour;
}

TEST(SpeedTextsTest, PreparedUpTo199ThenFormatted) {
    SpeedTexts texts;
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"}, {0.9f, "0"}, {57.8f, "57"}, {199.9f, "199"}, {200.5f, "200"}, {251.0f, "251"},
    };
    for (const auto& [speed, shown] : cases)
        EXPECT_EQ(texts.Text(speed), shown) << "speed " << speed;
    // Both speeds cut to 88. Equal addresses show that Text() hands out a stored string and does
    // not build one for each call.
    EXPECT_EQ(&texts.Text(88.0f), &texts.Text(88.4f)) << "the same prepared text";
}

struct KeeperCase {
    float speed;
    float expected;  // for a throttle of 0.5 held at a set speed of 80 km/h, top speed 120
};

TEST(CruiseKeeperTest, TrimsTowardsTheSetSpeed) {
    // From 77 to 83 the throttle stays as it is. At 84 and 90 it loses 0.03. Further off on either
    // side it becomes speed / top speed, such as 76 / 120 = 0.633.
    const KeeperCase cases[] = {
        {80.0f, 0.5f},  {83.0f, 0.5f},           {77.0f, 0.5f},           {84.0f, 0.47f},
        {90.0f, 0.47f}, {91.0f, 91.0f / 120.0f}, {76.0f, 76.0f / 120.0f}, {40.0f, 40.0f / 120.0f},
    };
    for (const KeeperCase& c : cases)
        EXPECT_FLOAT_EQ(KeepCruiseThrottle(0.5f, c.speed, 80.0f, 120.0f), c.expected)
            << "at " << c.speed << " km/h";
}

}  // namespace
}  // namespace lh
