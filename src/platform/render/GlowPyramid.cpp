/*
 * Blurs a glow image by shrinking it step by step and adding the steps back together. Spread
 * copies the colour bytes into the first level, runs Filter down the levels and then back up, and
 * writes the first level out again. Filter gets its sample positions from TapsAlong, once per
 * axis. The levels and scratch buffers are members that calls overwrite, so one object must not
 * run two calls at the same time.
 */
#include "platform/render/GlowPyramid.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr std::size_t kChannels = 3;  // the glow's alpha is always full

// Rounded to the nearest of the 8-bit target's steps. The filters' weights add up to one, so
// a filtered value stays within 0..255 and truncating it after adding a half rounds it;
// whole numbers added in integers saturate without a branch, which keeps the loops vector code.
float Quantise(float value) {
    return static_cast<float>(static_cast<int>(value + 0.5f));
}

// `onto` is already a whole number, so only the added value is rounded: 250 plus 9.6 makes 260 and
// is held at 255.
float AddSaturated(float onto, float value) {
    const int sum = static_cast<int>(onto) + static_cast<int>(value + 0.5f);
    return static_cast<float>(sum < 255 ? sum : 255);
}

}  // namespace

// Texel centres lie at halves, hence the 0.5 added and taken off again. Halving 8 texels to 4 with
// spread 1, output 1 is centred at 2.5 and taps 1.5 and 3.5, so texels 1 to 4 weigh 0.25 each.
// Doubling 4 to 8 with spread 0.5, output 2 is centred at 0.75 and gives texels 0, 1 and 2 the
// weights 0.375, 0.5 and 0.125.
void GlowPyramid::TapsAlong(int from, int to, float spread, std::vector<AxisTaps>& taps) {
    taps.resize(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        AxisTaps& t = taps[static_cast<std::size_t>(i)];
        const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        for (int side = 0; side < 2; ++side) {
            const float at = centre + (side == 0 ? -spread : spread);
            // Floor, not a cast, because taps before the first texel are negative: -0.5 must go to
            // -1 with a blend of 0.5.
            const float lower = std::floor(at);
            const float blend = at - lower;
            const int texel = static_cast<int>(lower);
            t.index[2 * side] = std::clamp(texel, 0, from - 1);
            t.index[2 * side + 1] = std::clamp(texel + 1, 0, from - 1);
            t.weight[2 * side] = (1 - blend) * 0.5f;
            t.weight[2 * side + 1] = blend * 0.5f;
        }
    }
}

void GlowPyramid::Filter(const Level& source, Level& out, float spread, bool add) {
    // The four taps of each output texel are the products of two taps along each axis, so
    // the filter runs along rows, then columns.
    TapsAlong(source.width, out.width, spread, across_);
    TapsAlong(source.height, out.height, spread, down_);
    const std::size_t stride = static_cast<std::size_t>(out.width) * kChannels;
    // As wide as the output but as tall as the source, since the second pass picks among the
    // source's rows.
    rows_.resize(stride * static_cast<std::size_t>(source.height));
    for (int y = 0; y < source.height; ++y) {
        const float* in =
            source.rgb.data() + static_cast<std::size_t>(y) * source.width * kChannels;
        float* row = rows_.data() + static_cast<std::size_t>(y) * stride;
        for (const AxisTaps& t : across_) {
            const float* a = in + static_cast<std::size_t>(t.index[0]) * kChannels;
            const float* b = in + static_cast<std::size_t>(t.index[1]) * kChannels;
            const float* c = in + static_cast<std::size_t>(t.index[2]) * kChannels;
            const float* d = in + static_cast<std::size_t>(t.index[3]) * kChannels;
            for (std::size_t k = 0; k < kChannels; ++k) {
                row[k] = t.weight[0] * a[k] + t.weight[1] * b[k] + t.weight[2] * c[k] +
                         t.weight[3] * d[k];
            }
            row += kChannels;
        }
    }
    for (int y = 0; y < out.height; ++y) {
        const AxisTaps& t = down_[static_cast<std::size_t>(y)];
        const float* a = rows_.data() + static_cast<std::size_t>(t.index[0]) * stride;
        const float* b = rows_.data() + static_cast<std::size_t>(t.index[1]) * stride;
        const float* c = rows_.data() + static_cast<std::size_t>(t.index[2]) * stride;
        const float* d = rows_.data() + static_cast<std::size_t>(t.index[3]) * stride;
        const float wa = t.weight[0], wb = t.weight[1], wc = t.weight[2], wd = t.weight[3];
        float* o = out.rgb.data() + static_cast<std::size_t>(y) * stride;
        if (add) {
            for (std::size_t i = 0; i < stride; ++i)
                o[i] = AddSaturated(o[i], wa * a[i] + wb * b[i] + wc * c[i] + wd * d[i]);
        } else {
            for (std::size_t i = 0; i < stride; ++i)
                o[i] = Quantise(wa * a[i] + wb * b[i] + wc * c[i] + wd * d[i]);
        }
    }
}

void GlowPyramid::Spread(std::span<std::uint8_t> rgba, int width, int height, int levels) {
    const std::size_t texels = static_cast<std::size_t>(std::max(width, 0)) *
                               static_cast<std::size_t>(std::max(height, 0));
    if (levels < 2 || texels == 0 || rgba.size() < texels * 4) return;
    // The levels' sizes, halving while there is something to halve.
    std::size_t count = 1;
    // 20 x 6 with 5 levels asked for stops at three: 20 x 6, 10 x 3 and 5 x 1.
    for (int w = width, h = height; count < static_cast<std::size_t>(levels) && w >= 2 && h >= 2;
         w /= 2, h /= 2)
        ++count;
    // Grown but never shrunk, so buffers survive a smaller image. The loops below go by count, not
    // by levels_.size(), and leave the extra levels alone.
    if (levels_.size() < count) levels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Level& level = levels_[i];
        level.width = i == 0 ? width : levels_[i - 1].width / 2;
        level.height = i == 0 ? height : levels_[i - 1].height / 2;
        level.rgb.resize(static_cast<std::size_t>(level.width) *
                         static_cast<std::size_t>(level.height) * kChannels);
    }
    Level& first = levels_[0];
    for (std::size_t i = 0; i < texels; ++i) {
        for (std::size_t c = 0; c < kChannels; ++c)
            first.rgb[i * kChannels + c] = rgba[i * 4 + c];
    }
    for (std::size_t i = 1; i < count; ++i)
        Filter(levels_[i - 1], levels_[i], 1.0f, false);
    // Smallest first, so each level already holds everything below it when it is added to the
    // next.
    for (std::size_t i = count - 1; i > 0; --i)
        Filter(levels_[i], levels_[i - 1], 0.5f, true);
    for (std::size_t i = 0; i < texels; ++i) {
        // The values are whole numbers up to 255 by now, so the cast loses nothing.
        for (std::size_t c = 0; c < kChannels; ++c)
            rgba[i * 4 + c] = static_cast<std::uint8_t>(first.rgb[i * kChannels + c]);
        rgba[i * 4 + 3] = 255;
    }
}

}  // namespace lh
