/*
 * Checks LightSky on a bare SkyState, without an engine. Lit() fills in sun, moon, weather and
 * colour range, runs LightSky on the state and hands it back, so a test reads the results straight
 * off. Many expectations compare two skies or give bounds rather than exact colours, which leaves
 * room to tune the palette.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/kits/sky/SkyLighting.h"

namespace lh {
namespace {

// A direction at an elevation, in the south-east.
glm::vec3 Toward(float elevation) {
    // The azimuth runs from +z through +x, so 150 degrees gives x = 0.5 and z = -0.87 at the
    // horizon. The result has length 1 whatever the elevation.
    const float e = glm::radians(elevation);
    const float azimuth = glm::radians(150.0f);
    return {std::cos(e) * std::sin(azimuth), std::sin(e), std::cos(e) * std::cos(azimuth)};
}

// A clear sky with the sun at an elevation and a full moon high up.
SkyState Lit(float sunElevation, SkyWeather weather = {}, bool hdr = false) {
    // The inputs must be set before LightSky, which writes its results into the same state. Sun
    // and moon share one azimuth and differ in elevation alone.
    SkyState state;
    state.sunDirection = Toward(sunElevation);
    state.moonDirection = Toward(40);
    state.moonIllumination = 1;
    state.weather = weather;
    state.hdr = hdr;
    LightSky(state);
    return state;
}

float Luminance(const Color& c) {
    // Rec. 709 weights, which add up to 1, so a grey of 0.5 has a luminance of 0.5.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

float Saturation(const Color& c) {
    // The spread between the strongest and the weakest channel: 0 for a grey, 0.6 for (0.8, 0.5,
    // 0.2).
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST(SkyLighting, BlendRunsFromTwilightToFullDay) {
    struct Case {
        float elevation;
        float low, high;  // the blend lies within
        bool night;
    };
    // Equal bounds pin the blend exactly. At -5 degrees it has left 0 while isNight still holds,
    // so the flag does not simply mean a blend of 0.
    const Case cases[] = {
        {-30, 0, 0, true},       {-6, 0, 0, true},       {-5, 0.001f, 0.05f, true},
        {-2, 0.1f, 0.4f, false}, {2, 0.4f, 0.7f, false}, {10, 1, 1, false},
        {60, 1, 1, false},
    };
    for (const Case& c : cases) {
        const SkyState state = Lit(c.elevation);
        EXPECT_GE(state.dayNightBlend, c.low) << c.elevation;
        EXPECT_LE(state.dayNightBlend, c.high) << c.elevation;
        EXPECT_EQ(state.isNight, c.night) << c.elevation;
        EXPECT_NEAR(state.sunElevation, c.elevation, 1e-3f);
    }
}

TEST(SkyLighting, SunlightIsWarmLowAndWhiteHigh) {
    const SkyState noon = Lit(60);
    EXPECT_FALSE(noon.lightFromMoon);
    EXPECT_GT(noon.lightColor.b / noon.lightColor.r, 0.88f);
    EXPECT_GT(noon.lightIntensity, 0.7f);

    const SkyState dawn = Lit(2);
    EXPECT_GT(dawn.lightColor.r - dawn.lightColor.b, 0.5f);
    EXPECT_LT(dawn.lightIntensity, noon.lightIntensity);
    EXPECT_GT(dawn.horizonColor.r, dawn.horizonColor.b) << "the horizon glows at sunrise";
}

TEST(SkyLighting, MoonlightIsDimAndBlue) {
    const SkyState night = Lit(-30);
    EXPECT_TRUE(night.lightFromMoon);
    EXPECT_GT(night.lightColor.b, night.lightColor.r);
    EXPECT_GT(night.lightIntensity, 0.05f);
    EXPECT_LT(night.lightIntensity, 0.2f);
    // lightDirection is the way the light travels, hence the minus before the direction toward the
    // moon.
    EXPECT_NEAR(glm::dot(night.lightDirection, -Toward(40)), 1, 1e-5f);
    EXPECT_LT(Luminance(night.ambientSky), 0.2f * Luminance(Lit(60).ambientSky));
}

TEST(SkyLighting, LightFadesWithoutAJumpThroughNightfall) {
    float previous = Lit(15).lightIntensity;
    // Steps of 0.05 degrees make a sudden change, such as a hard switch from sun to moon, break
    // the bound, while a steady fade over the whole range may add up to far more than 0.01.
    for (float elevation = 15; elevation > -20; elevation -= 0.05f) {
        const float intensity = Lit(elevation).lightIntensity;
        ASSERT_LT(std::abs(intensity - previous), 0.01f) << elevation;
        previous = intensity;
    }
}

TEST(SkyLighting, LightRotationAimsTheForwardAxis) {
    // At 90 and -90 the sun's direction is vertical, where a rotation built with a vertical up
    // axis has no sideways direction to go by.
    for (const float elevation : {90.0f, 45.0f, 3.0f, -1.0f, -60.0f, -90.0f}) {
        SkyState state = Lit(elevation);
        const glm::vec3 forward = state.lightRotation * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(forward, state.lightDirection), 1, 1e-5f) << elevation;
        EXPECT_NEAR(glm::length(state.lightDirection), 1, 1e-5f) << elevation;
    }
}

TEST(SkyLighting, RainDarkensAndGreysTheSky) {
    // The weather's shower at full strength, on the default dry values.
    const SkyWeather dry;
    const SkyWeather rain{.brightness = dry.brightness - 0.5f,
                          .fogginess = 1,
                          .coverage = dry.coverage + 0.5f,
                          .attenuation = dry.attenuation - 0.1f,
                          .sharpness = 1,
                          .cloudBrightness = dry.cloudBrightness - 0.3f};
    const SkyState clear = Lit(40, dry);
    const SkyState shower = Lit(40, rain);
    EXPECT_LT(shower.lightIntensity, 0.7f * clear.lightIntensity);
    EXPECT_LT(Luminance(shower.fogColor), Luminance(clear.fogColor));
    EXPECT_LT(Saturation(shower.fogColor), 0.5f * Saturation(clear.fogColor));
    EXPECT_LT(Luminance(shower.cloudColor), Luminance(clear.cloudColor));
    EXPECT_LT(Luminance(shower.ambientSky), Luminance(clear.ambientSky));
}

TEST(SkyLighting, LowRangeColoursStayWithinOneWhereHighRangeOnesNeedNot) {
    // A brightness of 3 pushes colours over 1 unless they are limited, as the high range check at
    // the end shows for the horizon.
    const SkyWeather bright{.brightness = 3, .cloudBrightness = 3};
    for (float elevation = -40; elevation <= 90; elevation += 5) {
        const SkyState state = Lit(elevation, bright);
        for (const Color& c :
             {state.zenithColor, state.horizonColor, state.fogColor, state.cloudColor,
              state.lightColor, state.ambientSky, state.ambientEquator, state.ambientGround}) {
            for (const float channel : {c.r, c.g, c.b}) {
                ASSERT_GE(channel, 0) << elevation;
                ASSERT_LE(channel, 1) << elevation;
            }
        }
    }
    const SkyState hdr = Lit(60, bright, true);
    EXPECT_GT(hdr.horizonColor.b, 1);
    EXPECT_EQ(hdr.lightColor, Lit(60, bright).lightColor);
}

}  // namespace
}  // namespace lh
