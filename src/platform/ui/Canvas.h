#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"

namespace lh {

class Screen;

// The root of a user interface. Its layout is authored for a 1920 x 1080 screen and scaled to
// the real one, blending between matching the width and matching the height.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;             // higher canvases draw over lower ones

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(const Screen& screen) const;
    void Fields(FieldReader& fields) override;
};

// Where a user-interface object lies on the screen, in pixels with the origin at the bottom
// left, after its canvas's scaling and the scales of it and its parents. An object outside
// any canvas yields an empty rectangle.
Rect ScreenRect(const GameObject& object, const Screen& screen);

// Screen pixels per unit of anchored position of the object's children: how far a child moves
// on the screen when its anchoredPosition changes by one. Zero outside any canvas.
glm::vec2 PixelsPerUnit(const GameObject& object, const Screen& screen);

}  // namespace lh
