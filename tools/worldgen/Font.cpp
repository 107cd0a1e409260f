/*
 * Measures and paints single lines of text with a TrueType font held in memory. Load reads the
 * bytes and returns a font only if the rasteriser can parse them; Width and Draw then open those
 * bytes afresh on each call, because a parsed face points into them and is not kept. Both move the
 * pen by the same advance and kerning, so a width measured first matches what is drawn at the same
 * size. Each byte of the text is taken as one code point, so UTF-8 sequences come out as several
 * letters.
 */
#include "Font.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

// The rasteriser's functions stay private to this file: the renderer links its own copy.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace lh::worldgen {
namespace {

// Valid only while the bytes it was opened on stay in place, since `info` keeps a pointer to them.
// `scale` turns font units into pixels, and `ascent` is still in font units, so it must be
// multiplied by `scale` before use.
struct Face {
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0;
};

bool Open(const std::vector<unsigned char>& data, float pixels, Face& face) {
    // The empty check must come first: finding the font's offset already reads the header bytes.
    if (data.empty() ||
        !stbtt_InitFont(&face.info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return false;
    face.scale = stbtt_ScaleForPixelHeight(&face.info, pixels);
    int descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &face.ascent, &descent, &gap);
    return true;
}

}  // namespace

Result<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{fmt::format("cannot read the font {}", file.string())};
    Font font;
    font.data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Face face;
    // The size does not matter here, as the face is dropped again; only whether the bytes parse
    // counts.
    if (!Open(font.data_, 10.0f, face))
        return Error{fmt::format("{} is not a TrueType font", file.string())};
    return font;
}

float Font::Width(std::string_view text, float pixels) const {
    Face face;
    if (!Open(data_, pixels, face)) return 0;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        // Without the cast through unsigned char, bytes above 127 would become negative code
        // points where char is signed.
        stbtt_GetCodepointHMetrics(&face.info, static_cast<unsigned char>(text[i]), &advance,
                                   &bearing);
        width += static_cast<float>(advance) * face.scale;
        if (i + 1 < text.size()) {
            width += face.scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                                      &face.info, static_cast<unsigned char>(text[i]),
                                      static_cast<unsigned char>(text[i + 1])));
        }
    }
    return width;
}

void Font::Draw(Image& image, std::string_view text, float x, float top, float pixels,
                Rgb colour) const {
    Face face;
    if (!Open(data_, pixels, face)) return;
    // With top 10, an ascent of 1500 units and a scale of 0.02, the baseline lies at row 40.
    const float baseline = top + static_cast<float>(face.ascent) * face.scale;
    std::vector<unsigned char> coverage;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The pen's fraction goes to the rasteriser and its whole part into `left`, so letters
        // keep their even spacing: a pen at 12.3 draws with shift 0.3 from column 12 plus x0.
        const float shift = x - std::floor(x);
        stbtt_GetCodepointBitmapBoxSubpixel(&face.info, code, face.scale, face.scale, shift, 0.0f,
                                            &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box; it paints nothing but still moves the pen below.
        if (w > 0 && h > 0) {
            coverage.assign(std::size_t(w) * std::size_t(h), 0);
            stbtt_MakeCodepointBitmapSubpixel(&face.info, coverage.data(), w, h, w, face.scale,
                                              face.scale, shift, 0.0f, code);
            const int left = static_cast<int>(std::floor(x)) + x0;
            const int row = static_cast<int>(std::round(baseline)) + y0;
            for (int py = 0; py < h; ++py) {
                for (int px = 0; px < w; ++px) {
                    const int ix = left + px, iy = row + py;
                    // Clipping is per pixel, so text may run over any edge of the picture.
                    if (ix < 0 || iy < 0 || ix >= image.width() || iy >= image.height()) continue;
                    const float a =
                        coverage[std::size_t(py) * std::size_t(w) + std::size_t(px)] / 255.0f;
                    Rgb& p = image.at(ix, iy);
                    p = {p.r + (colour.r - p.r) * a, p.g + (colour.g - p.g) * a,
                         p.b + (colour.b - p.b) * a};
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, code, &advance, &bearing);
        x += static_cast<float>(advance) * face.scale;
        if (i + 1 < text.size()) {
            x += face.scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                                  &face.info, code, static_cast<unsigned char>(text[i + 1])));
        }
    }
}

}  // namespace lh::worldgen
