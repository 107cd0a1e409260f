#include "platform/kits/rain/StreakTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace lh {

std::shared_ptr<Texture> MakeStreakTexture(std::string name, int width, int height) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width * height * 4));
    const float half = static_cast<float>(width) * 0.5f;
    for (int y = 0; y < height; ++y) {
        // Along the streak: clear at both ends, brightest a little below the middle, where the drop
        // is.
        const float along = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const float fade = std::pow(std::sin(along * 3.14159265f), 0.6f) * (1.15f - 0.3f * along);
        for (int x = 0; x < width; ++x) {
            // Across: a bright core and a fringe that is gone before the edge.
            const float from = std::abs(static_cast<float>(x) + 0.5f - half) / half;
            const float across = std::max(0.0f, 1.0f - from * from) * (1.0f - from);
            const float a = std::clamp(fade * across, 0.0f, 1.0f);
            rgba.insert(rgba.end(),
                        {212, 220, 230, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
        }
    }
    texture->SetPixels(std::move(rgba));
    texture->filter = TextureFilter::Bilinear;
    texture->wrap = TextureWrap::Clamp;
    texture->Apply();
    return texture;
}

}  // namespace lh
