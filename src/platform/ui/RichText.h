#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace lh {

// A stretch of text drawn in one style.
struct RichTextRun {
    std::string text;
    std::optional<Color> color;  // none: the Text's own colour
    bool bold = false;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// Splits text with rich-text tags into runs: <b>...</b>, <color=red>...</color> with a colour
// name or #RRGGBB / #RRGGBBAA, nested in any order. A tag that is not one of these, or a
// closing tag with nothing open to close, stays in the text as written. Line breaks come out
// as "\n" whether written "\n", "\r\n" or "\r". Neighbouring runs of one style are merged.
std::vector<RichTextRun> ParseRichText(std::string_view text);

// The colour a <color=...> tag names, or none for a name it does not know.
std::optional<Color> ParseRichTextColor(std::string_view value);

}  // namespace lh
