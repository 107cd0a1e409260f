/*
 * Checks how text turns into glyph quads: first the decoding of UTF-8 into code points, then line
 * breaks, wrapping, alignment, colour tags and the choice of font. The layout tests draw nothing;
 * they judge the quads by their number, corners, colours and atlas. Each test has a font library
 * of its own, and those that lay out text are skipped on a machine without DejaVu Sans. Decoding
 * needs no font and runs everywhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

namespace lh {
namespace {

TEST(Utf8Test, DecodesCodePointsAndSurvivesBrokenBytes) {
    // Characters of one to four bytes, then 0xFF, which is never valid in UTF-8, and at the end a
    // euro sign that lacks its third byte. Each bad byte gives one 0xFFFD, so the cut-off euro
    // gives two.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x9A\xFFz\xE2\x82";
    std::vector<char32_t> decoded;
    // NextCodePoint moves the position itself. It has to advance on broken bytes too, or this loop
    // would never end.
    for (std::size_t at = 0; at < text.size();)
        decoded.push_back(NextCodePoint(text, at));
    EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', U'é', U'€', U'\U0001F69A', 0xFFFD, U'z', 0xFFFD,
                                              0xFFFD}));
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }

    // The default rectangle, 400 by 200, leaves a short label on one line, and the alignment test
    // takes its numbers from it.
    std::vector<TextQuad> Layout(const std::string& text, TextAlignment alignment,
                                 float width = 400) {
        TextStyle style;
        style.pixelSize = 20;
        style.alignment = alignment;
        std::vector<TextQuad> quads;
        LayoutText(text, Rect{{0, 0}, {width, 200}}, style, fonts_, quads);
        return quads;
    }

    // The distinct baselines the glyphs sit on, top line first.
    static std::vector<float> Lines(const std::vector<TextQuad>& quads) {
        // Groups glyphs by their top edges, and tops less than 12 apart count as one line because
        // letters differ in height. Tops of 190 and 186 are one line, while 166 starts another.
        std::vector<float> tops;
        for (const TextQuad& q : quads) {
            if (std::none_of(tops.begin(), tops.end(),
                             [&](float t) { return std::abs(t - q.max.y) < 12; }))
                tops.push_back(q.max.y);
        }
        // Y grows upwards, so the reverse iterators sort the highest line to the front.
        std::sort(tops.rbegin(), tops.rend());
        return tops;
    }

    // Declared before fonts_, which is built from it and has to be destroyed first.
    Log log_;
    FontLibrary fonts_{log_};
};

TEST_F(TextLayoutTest, BreaksLinesAtEveryKindOfNewline) {
    for (const char* text : {"one\ntwo", "one\r\ntwo", "one\rtwo"}) {
        const auto quads = Layout(text, TextAlignment::UpperLeft);
        // Two words of three letters make six quads; a newline drawn as a glyph would raise the
        // count.
        EXPECT_EQ(quads.size(), 6u) << "newlines draw nothing";
        EXPECT_EQ(Lines(quads).size(), 2u) << text;
    }
}

TEST_F(TextLayoutTest, WrapsWordsAtTheRectanglesWidth) {
    const auto quads = Layout("alpha beta gamma delta", TextAlignment::UpperLeft, 120);
    EXPECT_GE(Lines(quads).size(), 2u);
    // One unit above the width of 120 is allowed for the edges of glyphs.
    for (const TextQuad& q : quads)
        EXPECT_LE(q.max.x, 121.0f);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    const auto left = Layout("Fuel", TextAlignment::MiddleLeft);
    const auto right = Layout("Fuel", TextAlignment::LowerRight);
    const auto centre = Layout("Fuel", TextAlignment::UpperCenter);
    ASSERT_FALSE(left.empty());
    // A glyph's quad needn't start exactly at the pen position, hence the tolerance of 3.
    EXPECT_NEAR(left.front().min.x, 0, 3);
    EXPECT_NEAR(right.back().max.x, 400, 3);
    // Y is 0 at the bottom of the rectangle and 200 at the top, so lower text starts near 0 and
    // upper text ends near 200.
    EXPECT_LT(right.front().min.y, 10);
    EXPECT_GT(centre.front().max.y, 180);
    const float middle = (centre.front().min.x + centre.back().max.x) / 2;
    EXPECT_NEAR(middle, 200, 3);
}

TEST_F(TextLayoutTest, TaggedColoursKeepTheLabelsFade) {
    std::vector<TextQuad> quads;
    TextStyle style;
    style.color = Color{1, 1, 1, 0.5f};
    LayoutText("<color=#FF000080>a</color>b", Rect{{0, 0}, {300, 100}}, style, fonts_, quads);
    ASSERT_EQ(quads.size(), 2u);
    // The tag's alpha multiplies the label's: 0x80 is 128/255, about 0.502, and times 0.5 that
    // gives 0.251.
    EXPECT_NEAR(quads[0].color.a, 0.25f, 1e-2);
    EXPECT_FLOAT_EQ(quads[0].color.r, 1);
    EXPECT_FLOAT_EQ(quads[0].color.g, 0);
    EXPECT_EQ(quads[1].color, style.color);
}

TEST_F(TextLayoutTest, WithoutRichTextTagsAreDrawn) {
    std::vector<TextQuad> quads;
    TextStyle style;
    style.richText = false;
    LayoutText("<b>", Rect{{0, 0}, {300, 100}}, style, fonts_, quads);
    // One quad for each of the three characters of the tag.
    EXPECT_EQ(quads.size(), 3u);
}

TEST_F(TextLayoutTest, DrawsTheEuroSignAndBoldFromItsOwnFont) {
    std::vector<TextQuad> quads;
    TextStyle style;
    LayoutText("<b>12</b> €", Rect{{0, 0}, {300, 100}}, style, fonts_, quads);
    // Four characters remain without the tags, but the space draws no quad.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NE(quads[0].atlas, quads[2].atlas) << "bold digits, regular euro";
    const Glyph& euro = quads[2].atlas->Find(U'€');
    // The test counts on the regular font having no glyph for this code point, so that Find
    // returns the fallback to compare with.
    const Glyph& unknown = quads[2].atlas->Find(U'\U0001F69A');
    EXPECT_NE(euro.uvMin, unknown.uvMin) << "the euro is a glyph of its own, not the fallback";
}

}  // namespace
}  // namespace lh
