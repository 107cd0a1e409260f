/*
 * Draws short strings into a Raster from a TrueType font. Load keeps the whole font file in memory
 * and measures a capital once. Write scales by that measure, sets the glyphs side by side in one
 * coverage mask the size of the picture, and passes the mask to Raster::PaintMask, so each pixel
 * takes the colour once even where glyphs touch.
 */
#include "Lettering.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace lh::icons {

Result<Lettering> Lettering::Load(const std::filesystem::path& fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) return Error{"cannot read the font " + fontFile.string()};
    Lettering lettering;
    lettering.ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // font_ keeps pointing into this buffer, so the bytes must be complete before stbtt_InitFont
    // and must not be resized after it.
    const unsigned char* data = lettering.ttf_.data();
    if (lettering.ttf_.empty() ||
        !stbtt_InitFont(&lettering.font_, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return Error{fontFile.string() + " is not a TrueType font"};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // H is flat at top and bottom, so its box is the capital height without overshoot. A box of no
    // height leaves 0, and Write then draws nothing.
    stbtt_GetCodepointBox(&lettering.font_, 'H', &x0, &y0, &x1, &y1);
    lettering.capUnits_ = static_cast<float>(y1 - y0);
    return lettering;
}

void Lettering::Write(Raster& raster, std::string_view text, glm::vec2 centre, float capHeight,
                      glm::vec4 colour) const {
    if (capUnits_ <= 0) return;
    // Font units to pixels: a 14-unit capital at 2 pixels per unit, in a font with 1400-unit
    // capitals, gives 28 / 1400 = 0.02.
    const float scale = capHeight * raster.pixelsPerUnit() / capUnits_;
    float width = 0;
    // The full width must be known before the first glyph is placed, or the text could not be
    // centred. Each byte is taken as one code point.
    for (const char c : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_, static_cast<unsigned char>(c), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
    }
    const glm::vec2 at = raster.PixelAt(centre);
    float penX = at.x - width * 0.5f;
    const float baseline = at.y - capHeight * raster.pixelsPerUnit() * 0.5f;

    std::vector<float> mask(
        static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(raster.height()), 0.0f);
    for (const char c : text) {
        const int codepoint = static_cast<unsigned char>(c);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_, codepoint, &advance, &bearing);
        // The rasteriser takes the fraction of the pen position and left takes the whole part: at
        // 10.3 the glyph is drawn shifted by 0.3 from column 10.
        const float shift = penX - std::floor(penX);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&font_, scale, scale, shift, 0,
                                                                 codepoint, &w, &h, &xoff, &yoff);
        const int left = static_cast<int>(std::floor(penX)) + xoff;
        // With the baseline at 20 and yoff -14, top is 34, so row 0 lands on y 33 and row 13 on y
        // 20.
        const int top = static_cast<int>(std::lround(baseline)) - yoff;  // y up: yoff is down
        for (int row = 0; row < h; ++row) {
            const int y = top - row - 1;
            if (y < 0 || y >= raster.height()) continue;
            for (int col = 0; col < w; ++col) {
                const int x = left + col;
                if (x < 0 || x >= raster.width()) continue;
                float& m =
                    mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width()) +
                         static_cast<std::size_t>(x)];
                // The stronger coverage wins where neighbouring glyph boxes overlap, so an empty
                // corner of one cannot erase the other.
                m = std::max(m, static_cast<float>(bitmap[row * w + col]) / 255.0f);
            }
        }
        stbtt_FreeBitmap(bitmap, nullptr);
        penX += static_cast<float>(advance) * scale;
    }
    raster.PaintMask(mask, colour);
}

}  // namespace lh::icons
