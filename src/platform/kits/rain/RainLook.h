#pragma once

#include <array>

namespace lh {

// What a shower of a given strength looks and sounds like. The streaks come in three layers
// from far (small, slow, dense) to near (long, fast, sparse); lighter rain shows only the far
// ones, so a drizzle reads as a drizzle and not as a downpour seen through fog.
struct RainLook {
    static constexpr int kLayers = 3;

    float intensity = 0;  // the strength it was made for, clamped to 0..1
    bool visible = false;
    std::array<float, kLayers> layerAlpha{};
    std::array<float, kLayers> fallSpeed{};  // screen heights a second
    float volume = 0;                        // of the rain sound, 0..1
    float wetness = 0;                       // of the road, 0 dry .. 1 soaked
};

// Clamped to 0..1; anything that is not a number is dry weather.
float ClampRainIntensity(float intensity);
RainLook RainLookFor(float intensity);

}  // namespace lh
