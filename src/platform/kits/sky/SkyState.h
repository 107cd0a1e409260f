#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace lh {

// What the weather sets on the sky: the haze of the air and the cloud layer.
struct SkyWeather {
    float brightness = 1;      // scales the sky, fog and ambient light; rain lowers it
    float fogginess = 0;       // 0 clear air .. 1 thick haze
    float coverage = 0.4f;     // share of the sky the clouds cover, 0..1
    float attenuation = 0.6f;  // how much the clouds dim the light where they cover it, 0..1
    float sharpness = 0;       // cloud edges, 0 soft .. 1 sharp; only the dome draws it
    float cloudBrightness = 1;
};

// Everything the sky works out from its clock and weather, for whoever draws it. Directions
// use the world's axes (x east, y up, z north) and are unit vectors. Sky, fog and cloud
// colours are what the screen shows: linear values above 1 in high-dynamic-range output (the
// post-processing tone-maps them), tone-mapped into 0..1 otherwise. Light and ambient colours
// are light, never above 1, and do not depend on that choice.
struct SkyState {
    std::int64_t ticks = 0;
    double hour = 0;  // local time of day

    glm::vec3 sunDirection{0, 1, 0};  // from the ground toward the sun
    glm::vec3 moonDirection{0, -1, 0};
    float sunElevation = 90;  // degrees above the horizon, negative below
    float moonElevation = -90;
    float moonPhase = 0;  // 0 new, 0.5 full
    float moonIllumination = 0;

    float dayNightBlend = 1;  // 0 at night .. 1 in full day
    bool isNight = false;

    SkyWeather weather;
    bool hdr = false;

    Color zenithColor;
    Color horizonColor;
    Color fogColor;
    Color cloudColor;

    // The one directional light: the sun, or the moon once the sun is down.
    bool lightFromMoon = false;
    glm::vec3 lightDirection{0, -1, 0};   // the way the light travels
    glm::quat lightRotation{1, 0, 0, 0};  // turns the forward axis (+z) onto lightDirection
    Color lightColor;
    float lightIntensity = 1;

    // Ambient light from above, from the horizon and bounced off the ground.
    Color ambientSky;
    Color ambientEquator;
    Color ambientGround;
};

}  // namespace lh
