/*
 * Bakes a TrueType font at one pixel size into a texture and a table of glyph boxes. Bake packs a
 * fixed set of character ranges with stb_truetype, retrying on a larger atlas until they fit, then
 * converts stb's top-down coordinates to bottom-up ones for both the glyphs and the pixels. Find
 * then serves lookups from the finished table, with a fallback for characters it lacks.
 */
#include "platform/render/FontAtlas.h"

#include <fmt/format.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <array>

namespace lh {

namespace {

// Both ends are included, hence the + 1 where a range's size is worked out: 0x20 to 0x7E is 95
// characters.
struct CodeRange {
    char32_t first;
    char32_t last;
};

constexpr std::array<CodeRange, 8> kRanges{{
    {0x20, 0x7E},      // ASCII
    {0xA0, 0x17F},     // Latin-1 and Latin Extended-A
    {0x391, 0x3C9},    // Greek
    {0x400, 0x45F},    // Cyrillic
    {0x2013, 0x2026},  // dashes, quotes, bullet, ellipsis
    {0x20AC, 0x20AC},  // euro
    {0x2122, 0x2122},  // trade mark
    {0xFFFD, 0xFFFD},  // replacement character
}};

constexpr int kMaxAtlasSide = 4096;

}  // namespace

Result<std::unique_ptr<FontAtlas>> FontAtlas::Bake(const std::vector<std::uint8_t>& ttf,
                                                   float pixelSize, std::string name) {
    // Keeps a pointer into ttf rather than a copy, so the font's bytes must stay in place until
    // the last glyph query below.
    stbtt_fontinfo info;
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return Error{fmt::format("the font {} is not a TrueType font", name)};

    // The ranges hold raw pointers into these vectors, and stb writes its results through them, so
    // no inner vector may be resized once its range is set.
    std::vector<std::vector<stbtt_packedchar>> packed(kRanges.size());
    std::vector<stbtt_pack_range> ranges(kRanges.size());
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        packed[i].resize(kRanges[i].last - kRanges[i].first + 1);
        ranges[i] = stbtt_pack_range{pixelSize,
                                     static_cast<int>(kRanges[i].first),
                                     nullptr,
                                     static_cast<int>(packed[i].size()),
                                     packed[i].data(),
                                     0,
                                     0};
    }
    // Start small and grow until every glyph fits.
    int width = 256, height = 256;
    std::vector<std::uint8_t> coverage;
    for (;;) {
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        // Stride 0 means rows without gaps. The single texel of padding keeps bilinear sampling at
        // a glyph's edge from picking up its neighbour.
        if (!stbtt_PackBegin(&context, coverage.data(), width, height, 0, 1, nullptr))
            return Error{fmt::format("cannot bake the font {}", name)};
        const int fits = stbtt_PackFontRanges(&context, ttf.data(), 0, ranges.data(),
                                              static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (fits) break;
        // The sides double in turn, width first: 256x256, 512x256, 512x512, and so on. Failure is
        // reported only once the full 4096x4096 has been tried.
        if (width == kMaxAtlasSide && height == kMaxAtlasSide)
            return Error{
                fmt::format("the font {} does not fit an atlas at {} px", name, pixelSize)};
        (height < width ? height : width) *= 2;
    }

    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize_ = pixelSize;
    // The scale that makes ascent minus descent equal pixelSize: 1600 and -400 font units at 20 px
    // give 0.01, so 16 and -4 px.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->descent_ = static_cast<float>(descent) * scale;
    atlas->lineGap_ = static_cast<float>(lineGap) * scale;

    // stb packs rows from the top down; the texture's rows run bottom up.
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
        for (std::size_t i = 0; i < packed[r].size(); ++i) {
            const stbtt_packedchar& c = packed[r][i];
            Glyph glyph;
            // The bottom edge y1 becomes the smaller v: rows 0 to 32 of a 256-high atlas span v
            // from 0.875 to 1.
            glyph.uvMin = {static_cast<float>(c.x0) / w, 1.0f - static_cast<float>(c.y1) / h};
            glyph.uvMax = {static_cast<float>(c.x1) / w, 1.0f - static_cast<float>(c.y0) / h};
            // stb measures down from the baseline, so y is negated and its ends trade places: -12
            // and 3 become a box from -3 up to 12.
            glyph.offsetMin = {c.xoff, -c.yoff2};
            glyph.offsetMax = {c.xoff2, -c.yoff};
            glyph.advance = c.xadvance;
            const char32_t code = kRanges[r].first + static_cast<char32_t>(i);
            // Index 0 means the font lacks the character, and stb packed its placeholder box
            // instead. Leaving it out lets Find fall back to missing_; a space is kept regardless,
            // for its advance.
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(code)) != 0 || code == U' ')
                atlas->glyphs_.emplace(code, glyph);
        }
    }
    atlas->missing_ = atlas->glyphs_.at(U'?');

    // The name is moved away here, so error messages that use it must come earlier.
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    // Every texel is white and only alpha carries the coverage, so filtering at glyph edges blends
    // in no dark colour.
    std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto from = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
            // Row 0 goes to the last row. This flip and the one in the glyphs' v coordinates must
            // change together.
            const auto to =
                static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x);
            rgba[to * 4 + 3] = coverage[from];
        }
    }
    texture->SetPixels(std::move(rgba));
    texture->filter = TextureFilter::Bilinear;
    texture->wrap = TextureWrap::Clamp;
    atlas->texture_ = std::move(texture);
    return atlas;
}

// The reference points into the atlas and must not outlive it.
const Glyph& FontAtlas::Find(char32_t codePoint) const {
    const auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? missing_ : found->second;
}

}  // namespace lh
