/*
 * Derives the colours and lights of the sky from the sun's and moon's elevation and the weather.
 * Smooth ramps over the elevation yield weights for day, twilight glow and moonlight, which mix
 * fixed linear-light palettes; haze and overcast then pull the results towards grey. The light
 * chosen for day or night also feeds the cloud colour, so it has to be settled first. Only sky,
 * fog and clouds go through Display, while light and ambient colours are clamped by Light.
 */
#include "platform/kits/sky/SkyLighting.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace lh {

namespace {

constexpr float kBlendLow = -6;
constexpr float kBlendHigh = 10;
// Lies inside the blend range, so night begins while the day-night blend is still about 0.04.
constexpr float kNightElevation = -4;
// Low-dynamic-range output squeezes linear light into 0..1 with 1 - e^(-exposure x), which
// keeps the day sky's hues where a plain clamp would bleach the horizon.
constexpr float kLdrExposure = 2.0f;
constexpr float kMoonIntensity = 0.15f;
constexpr float kGroundBounce = 0.45f;

// Sky colours in linear light: full day, night, and the glow of sunrise and sunset.
const glm::vec3 kDayZenith{0.16f, 0.33f, 0.78f};
const glm::vec3 kDayHorizon{0.60f, 0.74f, 0.92f};
const glm::vec3 kNightZenith{0.003f, 0.006f, 0.02f};
const glm::vec3 kNightHorizon{0.012f, 0.018f, 0.04f};
const glm::vec3 kGlowZenith{0.30f, 0.25f, 0.45f};
const glm::vec3 kGlowHorizon{1.00f, 0.42f, 0.16f};

const glm::vec3 kHighSun{1.0f, 0.97f, 0.92f};
const glm::vec3 kLowSun{1.0f, 0.50f, 0.22f};
const glm::vec3 kMoonlight{0.55f, 0.66f, 1.0f};

const glm::vec3 kDayAmbientSky{0.42f, 0.52f, 0.68f};
const glm::vec3 kDayAmbientEquator{0.46f, 0.48f, 0.50f};
const glm::vec3 kNightAmbientSky{0.025f, 0.03f, 0.06f};
const glm::vec3 kNightAmbientEquator{0.018f, 0.02f, 0.035f};

float Smooth(float from, float to, float x) {
    return glm::smoothstep(from, to, x);
}

float ElevationDegrees(glm::vec3 direction) {
    // Rounding can leave y slightly beyond 1, where asin would return NaN.
    return glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f)));
}

glm::vec3 Grey(glm::vec3 colour) {
    // The weights sum to 1, so a colour that is already grey stays unchanged.
    return glm::vec3(glm::dot(colour, glm::vec3(0.2126f, 0.7152f, 0.0722f)));
}

glm::vec3 Desaturate(glm::vec3 colour, float amount) {
    // The clamp lets callers add up amounts freely: full haze and full overcast give the fog 1.25,
    // which counts as 1.
    return glm::mix(colour, Grey(colour), std::clamp(amount, 0.0f, 1.0f));
}

Color ToColor(glm::vec3 colour) {
    return {colour.r, colour.g, colour.b, 1};
}

Color Display(glm::vec3 linear, bool hdr) {
    return ToColor(hdr ? linear : glm::vec3(1.0f) - glm::exp(-linear * kLdrExposure));
}

Color Light(glm::vec3 linear) {
    return ToColor(glm::clamp(linear, 0.0f, 1.0f));
}

// Yaw about y after pitch about x turns +z onto the direction, and never meets a pole where
// a look-at with a fixed up vector would break down.
glm::quat AlongDirection(glm::vec3 direction) {
    // A positive turn about x tips +z downwards, hence the negated y: a light travelling straight
    // down gets a pitch of 90 degrees.
    const float pitch = std::asin(std::clamp(-direction.y, -1.0f, 1.0f));
    const float yaw = std::atan2(direction.x, direction.z);
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

}  // namespace

void LightSky(SkyState& state) {
    const SkyWeather& weather = state.weather;
    const float sun = ElevationDegrees(state.sunDirection);
    const float moon = ElevationDegrees(state.moonDirection);
    state.sunElevation = sun;
    state.moonElevation = moon;
    state.dayNightBlend = Smooth(kBlendLow, kBlendHigh, sun);
    state.isNight = sun < kNightElevation;

    const float blend = state.dayNightBlend;
    // Peaks at 1 with the sun on the horizon and is gone at 8 degrees below or 12 above; at 6
    // above it is 0.5.
    const float glow = Smooth(-8, 0, sun) * (1 - Smooth(0, 12, sun));
    const float moonUp = Smooth(-2, 8, moon);
    const float moonGlow = moonUp * state.moonIllumination;
    // The default weather gives 0.4 * 0.6 = 0.24.
    const float overcast = std::clamp(weather.coverage * weather.attenuation, 0.0f, 1.0f);
    const float haze = std::clamp(weather.fogginess, 0.0f, 1.0f);
    const float brightness = std::max(weather.brightness, 0.0f);

    // A full moon well up triples the night colours; the factor fades out along with the night
    // palette as the blend rises.
    glm::vec3 zenith = glm::mix(kNightZenith * (1 + 2 * moonGlow), kDayZenith, blend);
    glm::vec3 horizon = glm::mix(kNightHorizon * (1 + 2 * moonGlow), kDayHorizon, blend);
    zenith = Desaturate(glm::mix(zenith, kGlowZenith, 0.35f * glow), 0.7f * haze);
    horizon = Desaturate(glm::mix(horizon, kGlowHorizon, 0.6f * glow), 0.7f * haze);
    // Starts from the finished horizon colour, so distant fog stays close to the sky behind it,
    // only greyer.
    const glm::vec3 fog = Desaturate(horizon, 0.25f + 0.5f * haze + 0.5f * overcast);

    const float dimming = (1 - overcast) * (1 - 0.5f * haze);
    glm::vec3 light;
    glm::vec3 towardLight;
    if (!state.isNight) {
        light = glm::mix(kHighSun, kLowSun, 1 - Smooth(0, 30, sun));
        // Reaches 0 exactly at the night threshold and half strength, before dimming, at 3 degrees
        // above the horizon.
        state.lightIntensity = Smooth(kNightElevation, 10, sun) * dimming;
        towardLight = state.sunDirection;
    } else {
        // Moonlight fades in as the sun sinks further, so the switch at nightfall is dark.
        light = kMoonlight;
        // Also 0 at the threshold and full from 10 degrees down, so the jump of direction from sun
        // to moon happens without light. Even a new moon keeps 0.3 of the strength, provided it is
        // up.
        state.lightIntensity = kMoonIntensity * (0.3f + 0.7f * state.moonIllumination) * moonUp *
                               (1 - Smooth(-10, kNightElevation, sun)) * dimming;
        towardLight = state.moonDirection;
    }
    state.lightFromMoon = state.isNight;
    // The state stores the way the light travels, the opposite of the direction towards its
    // source.
    state.lightDirection = -glm::normalize(towardLight);
    state.lightRotation = AlongDirection(state.lightDirection);
    light = Desaturate(light, 0.5f * overcast);
    state.lightColor = Light(light);

    glm::vec3 ambientSky = glm::mix(kNightAmbientSky * (1 + moonGlow), kDayAmbientSky, blend);
    glm::vec3 ambientEquator = glm::mix(kNightAmbientEquator, kDayAmbientEquator, blend);
    ambientSky =
        Desaturate(glm::mix(ambientSky, 0.5f * kGlowHorizon, 0.25f * glow), 0.6f * overcast);
    ambientEquator =
        Desaturate(glm::mix(ambientEquator, 0.6f * kGlowHorizon, 0.3f * glow), 0.6f * overcast);
    // Brightness is applied only on output, so the cloud mix below can use the unscaled ambientSky
    // and be scaled once itself. It leaves the directional light alone.
    state.ambientSky = Light(ambientSky * brightness);
    state.ambientEquator = Light(ambientEquator * brightness);
    state.ambientGround = Light(ambientEquator * kGroundBounce * brightness);

    const glm::vec3 cloud = Desaturate(
        (0.9f * state.lightIntensity * light + 0.6f * ambientSky) * weather.cloudBrightness,
        0.5f * overcast);
    state.zenithColor = Display(zenith * brightness, state.hdr);
    state.horizonColor = Display(horizon * brightness, state.hdr);
    state.fogColor = Display(fog * brightness, state.hdr);
    // cloudBrightness is not clamped on input, so negative results are cut off here.
    state.cloudColor = Display(glm::max(cloud, 0.0f) * brightness, state.hdr);
}

}  // namespace lh
