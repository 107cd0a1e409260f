/*
 * Places the sun and moon in an observer's sky from a day count. Short series give a body's
 * longitude and latitude along the ecliptic, ToEquatorial tilts those into right ascension and
 * declination, and HorizonDirection turns the result by the Earth's rotation. One day count, from
 * DaysSinceJ2000, must serve both the body and the direction. Nothing is kept between calls.
 */
#include "platform/kits/sky/Ephemeris.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/kits/sky/ClockTicks.h"

namespace lh {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// 2000-01-01 12:00 in clock ticks.
constexpr std::int64_t kJ2000Ticks = 730119 * kTicksPerDay + 12 * kTicksPerHour;

// An angle in degrees brought into 0..360.
double Revolutions(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs a full turn added to become
    // 330.
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}

struct Ecliptic {
    double longitude = 0;  // radians
    double latitude = 0;
};

double Obliquity(double days) {
    return (23.439 - 0.0000004 * days) * kDegree;
}

Ecliptic SunEcliptic(double days) {
    const double meanLongitude = 280.460 + 0.9856474 * days;
    const double meanAnomaly = (357.528 + 0.9856003 * days) * kDegree;
    const double longitude =
        meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly);
    return {Revolutions(longitude) * kDegree, 0};
}

Ecliptic MoonEcliptic(double days) {
    const double meanLongitude = 218.316 + 13.176396 * days;
    const double meanAnomaly = (134.963 + 13.064993 * days) * kDegree;
    const double argumentOfLatitude = (93.272 + 13.229350 * days) * kDegree;
    return {Revolutions(meanLongitude + 6.289 * std::sin(meanAnomaly)) * kDegree,
            5.128 * kDegree * std::sin(argumentOfLatitude)};
}

Equatorial ToEquatorial(const Ecliptic& body, double days) {
    const double e = Obliquity(days);
    const double l = body.longitude;
    const double b = body.latitude;
    // atan2 keeps the quadrant but may return a negative right ascension, which is harmless
    // because HorizonDirection uses it only inside sine and cosine.
    return {std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)),
            std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l))};
}

}  // namespace

double DaysSinceJ2000(std::int64_t utcTicks) {
    // The subtraction is done in integers because present-day tick counts, near 6.3e17, exceed the
    // 2^53 up to which a double holds each integer exactly.
    return static_cast<double>(utcTicks - kJ2000Ticks) / static_cast<double>(kTicksPerDay);
}

Equatorial SunEquatorial(double days) {
    return ToEquatorial(SunEcliptic(days), days);
}

Equatorial MoonEquatorial(double days) {
    return ToEquatorial(MoonEcliptic(days), days);
}

double MoonPhase(double days) {
    const double elongation = MoonEcliptic(days).longitude - SunEcliptic(days).longitude;
    // Wrapping covers a moon already past 0 degrees while the sun is not: 10 - 350 = -340 becomes
    // 20, a phase of about 0.056.
    return Revolutions(elongation / kDegree) / 360.0;
}

double MoonIllumination(double phase) {
    return 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * phase));
}

glm::dvec3 HorizonDirection(const Equatorial& body, double days, double latitude,
                            double longitude) {
    const double siderealDegrees = 280.46061837 + 360.98564736629 * days + longitude;
    // Zero when the body crosses the observer's meridian and growing as it moves west, hence the
    // minus sign on x (east) below.
    const double hourAngle = Revolutions(siderealDegrees) * kDegree - body.rightAscension;
    const double phi = latitude * kDegree;
    const double delta = body.declination;
    const glm::dvec3 direction{
        -std::cos(delta) * std::sin(hourAngle),
        std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle),
        std::cos(phi) * std::sin(delta) - std::sin(phi) * std::cos(delta) * std::cos(hourAngle)};
    return glm::normalize(direction);
}

}  // namespace lh
