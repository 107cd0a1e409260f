/*
 * Compares computed positions of sun and moon with known astronomical moments. Each test turns a
 * UTC date into days since J2000, asks for equatorial coordinates or a phase, and where needed
 * converts these to a direction above the horizon for a latitude and longitude. The tolerances are
 * those of an approximation, not of an exact almanac.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/sky/Ephemeris.h"

namespace lh {
namespace {

// Dividing radians by this gives degrees, the unit in which the expected angles are written.
constexpr double kDegree = std::numbers::pi / 180.0;

double DaysAt(int year, int month, int day, int hour, int minute) {
    return DaysSinceJ2000(
        TicksFromCalendar(
            {.year = year, .month = month, .day = day, .hour = hour, .minute = minute})
            .value());
}

TEST(Ephemeris, SunDeclinationFollowsTheSeasons) {
    struct Case {
        const char* moment;
        double days;
        double declination;  // degrees
    };
    // The moments of the equinoxes and solstices of 2024, in UTC.
    const Case cases[] = {
        {"March equinox", DaysAt(2024, 3, 20, 3, 6), 0},
        {"June solstice", DaysAt(2024, 6, 20, 20, 51), 23.44},
        {"September equinox", DaysAt(2024, 9, 22, 12, 44), 0},
        {"December solstice", DaysAt(2024, 12, 21, 9, 21), -23.44},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SunEquatorial(c.days).declination / kDegree, c.declination, 0.05) << c.moment;
    }
}

TEST(Ephemeris, MoonPhaseMatchesTheAlmanac) {
    struct Case {
        const char* moment;
        double days;
        // A share of the cycle from one new moon to the next, so 0.5 is full.
        double phase;
    };
    // The moon's quarters of January 2024, in UTC.
    const Case cases[] = {
        {"new moon", DaysAt(2024, 1, 11, 11, 57), 0.0},
        {"first quarter", DaysAt(2024, 1, 18, 3, 53), 0.25},
        {"full moon", DaysAt(2024, 1, 25, 17, 54), 0.5},
        {"last quarter", DaysAt(2024, 2, 2, 23, 18), 0.75},
    };
    for (const Case& c : cases) {
        const double phase = MoonPhase(c.days);
        // The phase wraps at 1, so a result of 0.998 for a new moon is 0.002 away, not 0.998.
        const double apart = std::remainder(phase - c.phase, 1.0);
        EXPECT_NEAR(apart, 0.0, 0.01) << c.moment << ": " << phase;
    }
    EXPECT_NEAR(MoonIllumination(0.0), 0.0, 1e-12);
    EXPECT_NEAR(MoonIllumination(0.25), 0.5, 1e-12);
    EXPECT_NEAR(MoonIllumination(0.5), 1.0, 1e-12);
}

TEST(Ephemeris, FullMoonStandsOppositeTheSun) {
    const double days = DaysAt(2024, 1, 25, 17, 54);
    const glm::dvec3 sun = HorizonDirection(SunEquatorial(days), days, 49, 11);
    const glm::dvec3 moon = HorizonDirection(MoonEquatorial(days), days, 49, 11);
    // Both are unit directions, so a dot product below -0.98 means more than about 168 degrees
    // apart.
    EXPECT_LT(glm::dot(sun, moon), -0.98);
}

TEST(Ephemeris, EquinoxNoonSunStandsDueSouthAtNinetyMinusLatitude) {
    // At Greenwich the equinox sun crosses the meridian a few minutes after 12:00 UTC.
    const double days = DaysAt(2024, 3, 20, 12, 7);
    for (const double latitude : {0.0, 30.0, 49.0, 60.0}) {
        const glm::dvec3 sun = HorizonDirection(SunEquatorial(days), days, latitude, 0);
        // y points up, so its arcsine is the height above the horizon: 41 degrees at latitude 49.
        EXPECT_NEAR(std::asin(sun.y) / kDegree, 90 - latitude, 0.3) << latitude;
        EXPECT_NEAR(sun.x, 0, 0.01) << latitude;
        // South is negative z. On the equator the sun is nearly overhead and z is close to 0, so
        // its sign says nothing there.
        if (latitude > 0) {
            EXPECT_LT(sun.z, 0) << latitude;
        }
    }
}

}  // namespace
}  // namespace lh
