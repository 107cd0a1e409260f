#include "platform/kits/rain/StreakTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace lh {
namespace {

// A small generator of its own, so the picture never draws on the game's random numbers.
class Lcg {
  public:
    explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    std::uint32_t state_;
};

}  // namespace

std::shared_ptr<Texture> MakeStreakTexture(std::string name, int size, int streaks, unsigned seed) {
    auto texture = std::make_shared<Texture>(std::move(name), size, size);
    std::vector<float> alpha(static_cast<std::size_t>(size * size), 0.0f);
    Lcg random(seed);
    const float slant = 0.08f;  // sideways per unit of fall: a light wind
    for (int s = 0; s < streaks; ++s) {
        const float x0 = random.Between(0.0f, static_cast<float>(size));
        const float y0 = random.Between(0.0f, static_cast<float>(size));
        const float length = random.Between(0.06f, 0.2f) * static_cast<float>(size);
        const float strength = random.Between(0.45f, 1.0f);
        const int steps = static_cast<int>(std::ceil(length));
        for (int t = 0; t <= steps; ++t) {
            const float along = static_cast<float>(t) / static_cast<float>(steps);
            // Brightest in the middle, so a streak has no hard ends.
            const float fade = std::sin(along * 3.14159265f);
            const float y = y0 + along * length;
            const float x = x0 + slant * along * length;
            // The streak's one-pixel core and a faint fringe, wrapped round the edges so the
            // picture tiles.
            for (int dx = -1; dx <= 1; ++dx) {
                const float px = std::floor(x) + static_cast<float>(dx);
                const float cover = std::max(0.0f, 1.0f - std::abs(px + 0.5f - x));
                const int ix = ((static_cast<int>(px) % size) + size) % size;
                const int iy = ((static_cast<int>(std::floor(y)) % size) + size) % size;
                float& a = alpha[static_cast<std::size_t>(iy * size + ix)];
                a = std::max(a, strength * fade * cover);
            }
        }
    }
    std::vector<std::uint8_t> rgba;
    rgba.reserve(alpha.size() * 4);
    for (const float a : alpha) {
        rgba.insert(rgba.end(),
                    {212, 220, 230, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
    }
    texture->SetPixels(std::move(rgba));
    texture->filter = TextureFilter::Bilinear;
    texture->wrap = TextureWrap::Repeat;
    texture->Apply();
    return texture;
}

}  // namespace lh
