#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace lh {

class FontAtlas;
class FontLibrary;

// One glyph placed on the screen, in pixels with y up.
struct TextQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    Color color;
    const FontAtlas* atlas = nullptr;
};

struct TextStyle {
    float pixelSize = 32;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color;
    bool richText = true;
};

// Lays a label out in its rectangle: rich-text runs (platform/ui/RichText.h), line breaks at
// "\n", "\r\n" and "\r", and words wrapped at the rectangle's width (a word longer than a
// line overflows it). Lines that do not fit the height overflow it too, as labels do.
void LayoutText(std::string_view text, const Rect& rect, const TextStyle& style, FontLibrary& fonts,
                std::vector<TextQuad>& out);

}  // namespace lh
