/*
 * Turns a label's text into placed glyph quads. Letters flattens the styled runs into one list,
 * each letter with its font, scale, colour and advance. BreakLines cuts that list into index
 * ranges and has Measure size each one. LayoutText then aligns the block of lines in the rectangle
 * and walks each line with a pen, in pixels with y up.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontAtlas.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Utf8.h"
#include "platform/ui/RichText.h"

namespace lh {

namespace {

struct Letter {
    char32_t code;
    const FontAtlas* atlas;
    float scale;  // screen pixels per atlas pixel
    Color color;
    float advance;
};

// A half-open range of letters. The newline or space that ended the line lies outside it, so it is
// neither measured nor drawn.
struct Line {
    std::size_t begin = 0, end = 0;  // letters
    float width = 0;
    float ascent = 0;
    float height = 0;
};

bool IsBreak(char32_t c) {
    return c == U'\n';
}

// The letters of the text with their fonts; "\r\n" and a lone "\r" become "\n". Tagged
// colours keep the label's alpha, so a fading label fades whole.
std::vector<Letter> Letters(std::string_view text, const TextStyle& style, FontLibrary& fonts) {
    std::vector<RichTextRun> runs;
    if (style.richText) {
        runs = ParseRichText(text);
    } else {
        // Plain text becomes a single regular run without a colour of its own, so both kinds share
        // the loop below.
        runs.push_back(RichTextRun{std::string(text), std::nullopt, false});
    }
    std::vector<Letter> letters;
    for (const RichTextRun& run : runs) {
        Color color = run.color.value_or(style.color);
        if (run.color) color.a *= style.color.a;
        const FontAtlas* atlas = fonts.Atlas(run.bold, style.pixelSize);
        if (!atlas) continue;
        // An atlas may be built at another size than asked for: a 48 pixel style on a 32 pixel
        // atlas scales by 1.5.
        const float scale = style.pixelSize / atlas->pixelSize();
        std::size_t at = 0;
        while (at < run.text.size()) {
            char32_t code = NextCodePoint(run.text, at);
            if (code == U'\r') {
                if (at < run.text.size() && run.text[at] == '\n') ++at;
                code = U'\n';
            }
            const float advance = IsBreak(code) ? 0 : atlas->Find(code).advance * scale;
            letters.push_back({code, atlas, scale, color, advance});
        }
    }
    return letters;
}

// The fallback sizes are a minimum: an empty line still takes the height of the base font, and a
// larger letter raises the whole line.
void Measure(const std::vector<Letter>& letters, Line& line, float fallbackAscent,
             float fallbackHeight) {
    line.width = 0;
    line.ascent = fallbackAscent;
    line.height = fallbackHeight;
    std::size_t end = line.end;
    // Spaces at the end of a wrapped line take no room.
    while (end > line.begin && letters[end - 1].code == U' ')
        --end;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Letter& l = letters[i];
        if (i < end) line.width += l.advance;
        line.ascent = std::max(line.ascent, l.atlas->ascent() * l.scale);
        line.height = std::max(line.height, l.atlas->lineHeight() * l.scale);
    }
}

// Breaks greedily in one pass. With letters and spaces 10 wide and a maximum of 50, "aaa bbb"
// reaches 60 at the second b. The line closes as letters 0 to 3, end excluded, the next begins at
// 4, and its width restarts at 20 for the two b's already passed.
std::vector<Line> BreakLines(const std::vector<Letter>& letters, float maxWidth,
                             float fallbackAscent, float fallbackHeight) {
    std::vector<Line> lines;
    Line line;
    float width = 0;
    std::size_t lastSpace = 0;
    bool haveSpace = false;
    auto finish = [&](std::size_t end, std::size_t next) {
        line.end = end;
        Measure(letters, line, fallbackAscent, fallbackHeight);
        lines.push_back(line);
        // The next line starts past the breaking character. Forgetting the last space matters too,
        // since it now lies before the new line.
        line = Line{next, next, 0, 0, 0};
        haveSpace = false;
        width = 0;
    };
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Letter& l = letters[i];
        if (IsBreak(l.code)) {
            finish(i, i + 1);
            continue;
        }
        if (l.code == U' ') {
            lastSpace = i;
            haveSpace = true;
        }
        width += l.advance;
        // Half a pixel of slack keeps rounding from wrapping text that just fits. A space never
        // causes a wrap, and without an earlier space on the line the word runs on.
        if (width > maxWidth + 0.5f && l.code != U' ' && haveSpace) {
            finish(lastSpace, lastSpace + 1);
            for (std::size_t j = line.begin; j <= i; ++j)
                width += letters[j].advance;
        }
    }
    // The last line has no break after it, so it is added here. Empty text therefore gives one
    // empty line, and text ending in a newline gets an empty last one.
    line.end = letters.size();
    Measure(letters, line, fallbackAscent, fallbackHeight);
    lines.push_back(line);
    return lines;
}

// The share of free space left of and below the text: 0 is left or bottom, 1 is right or top.
glm::vec2 Alignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
            return {0.0f, 1.0f};
        case TextAlignment::UpperCenter:
            return {0.5f, 1.0f};
        case TextAlignment::UpperRight:
            return {1.0f, 1.0f};
        case TextAlignment::MiddleLeft:
            return {0.0f, 0.5f};
        case TextAlignment::MiddleCenter:
            return {0.5f, 0.5f};
        case TextAlignment::MiddleRight:
            return {1.0f, 0.5f};
        case TextAlignment::LowerLeft:
            return {0.0f, 0.0f};
        case TextAlignment::LowerCenter:
            return {0.5f, 0.0f};
        case TextAlignment::LowerRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

}  // namespace

// Appends to out without clearing it. The regular font must be available even for a label that is
// all bold, as it supplies the fallback line size.
void LayoutText(std::string_view text, const Rect& rect, const TextStyle& style, FontLibrary& fonts,
                std::vector<TextQuad>& out) {
    const std::vector<Letter> letters = Letters(text, style, fonts);
    const FontAtlas* base = fonts.Atlas(false, style.pixelSize);
    if (!base) return;
    const float baseScale = style.pixelSize / base->pixelSize();
    const std::vector<Line> lines = BreakLines(letters, rect.size.x, base->ascent() * baseScale,
                                               base->lineHeight() * baseScale);
    float blockHeight = 0;
    for (const Line& line : lines)
        blockHeight += line.height;

    const glm::vec2 align = Alignment(style.alignment);
    // With 100 of height, a 40 high block and middle alignment, the top sits 30 below the
    // rectangle's. A 140 high block starts 20 above it and so overflows evenly.
    float top = rect.max().y - (rect.size.y - blockHeight) * (1.0f - align.y);
    for (const Line& line : lines) {
        // Baseline and line start are rounded to whole pixels; the advances within the line are
        // not.
        const float baseline = std::round(top - line.ascent);
        float pen = std::round(rect.min.x + (rect.size.x - line.width) * align.x);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Letter& l = letters[i];
            const Glyph& glyph = l.atlas->Find(l.code);
            // A glyph without width gives no quad but still moves the pen.
            if (glyph.offsetMax.x > glyph.offsetMin.x) {
                const glm::vec2 origin(pen, baseline);
                out.push_back(TextQuad{origin + glyph.offsetMin * l.scale,
                                       origin + glyph.offsetMax * l.scale, glyph.uvMin, glyph.uvMax,
                                       l.color, l.atlas});
            }
            pen += l.advance;
        }
        top -= line.height;
    }
}

}  // namespace lh
