#include "platform/kits/rain/RainLook.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

// The strength from which each layer starts to show, and how strong it gets.
constexpr std::array<float, RainLook::kLayers> kThreshold{0.0f, 0.25f, 0.55f};
constexpr std::array<float, RainLook::kLayers> kMaxAlpha{0.45f, 0.55f, 0.62f};
constexpr std::array<float, RainLook::kLayers> kBaseSpeed{1.1f, 1.7f, 2.6f};

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float ClampRainIntensity(float intensity) {
    if (!std::isfinite(intensity)) return intensity > 0 ? 1.0f : 0.0f;
    return std::clamp(intensity, 0.0f, 1.0f);
}

RainLook RainLookFor(float intensity) {
    RainLook look;
    const float i = ClampRainIntensity(intensity);
    look.intensity = i;
    look.visible = i > 0.0f;
    for (int k = 0; k < RainLook::kLayers; ++k) {
        const float share = std::clamp((i - kThreshold[k]) / (1.0f - kThreshold[k]), 0.0f, 1.0f);
        // A square root, so a layer is plainly there soon after it starts.
        look.layerAlpha[k] = kMaxAlpha[k] * std::sqrt(share);
        look.fallSpeed[k] = kBaseSpeed[k] * (0.85f + 0.3f * i);
    }
    // Loudness is heard roughly as the square root of the power.
    look.volume = std::sqrt(i);
    // A road is wet long before the rain is heavy.
    look.wetness = SmoothStep(0.0f, 0.6f, i);
    return look;
}

}  // namespace lh
