#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace lh {

// Where the sun and the moon stand, by the low-precision series of the astronomical almanac:
// about a hundredth of a degree for the sun and a degree or two for the moon over this
// century, which is far below what a sky dome or a shadow can show. Directions use the
// world's axes: x east, y up, z north.

// A body's place on the celestial sphere, in radians.
struct Equatorial {
    double rightAscension = 0;
    double declination = 0;
};

// Days since the epoch J2000.0 (2000-01-01 12:00 UTC) of a clock value in UTC.
double DaysSinceJ2000(std::int64_t utcTicks);

Equatorial SunEquatorial(double days);
Equatorial MoonEquatorial(double days);

// Age of the moon as a fraction of its cycle: 0 new, 0.25 first quarter, 0.5 full.
double MoonPhase(double days);
// The lit fraction of the moon's disc, 0 at new moon .. 1 at full moon.
double MoonIllumination(double phase);

// Unit vector from an observer at latitude and longitude (degrees, north and east positive)
// toward the body.
glm::dvec3 HorizonDirection(const Equatorial& body, double days, double latitude, double longitude);

}  // namespace lh
