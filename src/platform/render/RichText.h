#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace lh {

// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    float size = 0;  // canvas units; 0 keeps the label's own size
};

// Splits a label's text at its rich-text tags: <color=red>, <color=#RRGGBB>,
// <color=#RRGGBBAA>, <b>, <i> (shown upright), <size=N> and their closing tags. A tag that
// does not parse stays in the text as written. Tagged colours keep the label's alpha, so a
// fading label fades whole. Without rich text the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, bool richText = true);

// A colour by its rich-text name ("red", "orange", ...) or as #RRGGBB / #RRGGBBAA.
bool ParseTextColor(std::string_view text, Color& out);

}  // namespace lh
