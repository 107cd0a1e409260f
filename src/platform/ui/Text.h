#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lh {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The face a whole label is drawn in; <b> tags embolden parts of a regular one.
enum class FontStyle { Normal, Bold };

// A text label. Rich-text colour tags are kept in the text and drawn by the renderer.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 32;
    Color color;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;

    void Fields(FieldReader& fields) override;
};

}  // namespace lh
