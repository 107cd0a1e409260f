/*
 * Checks how marked-up text is split into runs with a colour and a bold flag. Inputs go through
 * ParseRichText, and Describe turns both the actual and the expected runs into strings, so a
 * mismatch prints readably. Tags that are not understood must survive as plain text, and line
 * breaks must come out in one form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace lh {
namespace {

const Color kRed = Color::FromBytes(255, 0, 0);
const Color kYellow = Color::FromBytes(255, 255, 0);
const Color kGrey = Color::FromBytes(128, 128, 128);

// Brackets make run boundaries visible: an uncoloured bold run "Bold " becomes "[Bold ]b". Text
// split differently therefore fails even when the joined words agree.
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& run : runs) {
        out += "[" + run.text + "]";
        // An unset colour prints nothing, so it cannot be mistaken for a colour that was set.
        if (run.color) {
            out += "(" + std::to_string(run.color->r) + "," + std::to_string(run.color->g) + "," +
                   std::to_string(run.color->b) + "," + std::to_string(run.color->a) + ")";
        }
        if (run.bold) out += "b";
    }
    return out;
}

TEST(RichTextTest, ParsesTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    };
    const std::optional<Color> none;
    // Neighbouring runs of equal style merge, as "a" and "b" in grey do. Closing an inner colour
    // restores the outer one, and in "<<b>x" the first < is text while the tag after it still
    // works.
    const Case cases[] = {
        {"", {}},
        {"Plain load", {{"Plain load", none, false}}},
        {"Pay <color=red>-250</color> now",
         {{"Pay ", none, false}, {"-250", kRed, false}, {" now", none, false}}},
        {"<COLOR=Yellow>Caution</color>", {{"Caution", kYellow, false}}},
        {"<color=grey>a</color><color=gray>b</color>", {{"ab", kGrey, false}}},
        {"<color=#FF0000>hex</color>", {{"hex", kRed, false}}},
        {"<color=#00FF0080>half</color>", {{"half", Color::FromBytes(0, 255, 0, 128), false}}},
        {"<color=\"red\">quoted</color>", {{"quoted", kRed, false}}},
        {"<b>Bold <color=red>red bold</color></b> end",
         {{"Bold ", none, true}, {"red bold", kRed, true}, {" end", none, false}}},
        {"<color=red>r<color=yellow>y</color>r</color>",
         {{"r", kRed, false}, {"y", kYellow, false}, {"r", kRed, false}}},
        {"<b>never closed", {{"never closed", none, true}}},
        {"<<b>x", {{"<", none, false}, {"x", none, true}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.text)), Describe(c.runs)) << c.text;
    }
}

TEST(RichTextTest, MalformedTagsStayInTheText) {
    const char* cases[] = {
        "a < b",
        "<i>not ours</i>",
        "<color=rouge>x",
        "<color=#12345>x",
        "<color=#GG0000>x",
        "</b>unopened",
        "</color>unopened",
        "<color=red",
        "<>",
    };
    for (const char* text : cases) {
        // The input must come back whole as one plain run, so a rejected tag may not split the
        // text either.
        EXPECT_EQ(Describe(ParseRichText(text)), Describe({{text, std::nullopt, false}})) << text;
    }
}

TEST(RichTextTest, LineBreaksComeOutAsNewlines) {
    // "\r\n" counts as one break, inside a tag and after it alike.
    const std::pair<const char*, const char*> cases[] = {
        {"one\ntwo", "one\ntwo"},
        {"one\r\ntwo", "one\ntwo"},
        {"one\rtwo", "one\ntwo"},
        {"<b>a\r\n</b>\r\n", "a\n\n"},
    };
    for (const auto& [text, expected] : cases) {
        // Runs are joined because this test is about the characters, not where runs begin and end.
        std::string joined;
        for (const RichTextRun& run : ParseRichText(text))
            joined += run.text;
        EXPECT_EQ(joined, expected);
    }
}

}  // namespace
}  // namespace lh
