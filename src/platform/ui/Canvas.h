#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"

namespace lh {

class Screen;

// The root of a user interface. Its layout is authored for a 1920 x 1080 screen and scaled to
// the real one, blending between matching the width and matching the height. A canvas inside
// another one is laid out and scaled as a part of it; with overrideSorting it draws (and takes
// touches) as a layer of its own at its sortingOrder, so a popup inside a panel can sit over
// canvases the panel sits under.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;             // higher canvases draw over lower ones
    bool overrideSorting = false;     // only for a nested canvas; a root canvas always sorts

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(const Screen& screen) const;
    void Fields(FieldReader& fields) override;
};

// The enabled canvas on the object when it starts a layer of its own: a root canvas (no
// enabled canvas above it) or a nested one with overrideSorting. nullptr otherwise.
const Canvas* LayerCanvas(const GameObject& object);

// The layers the user interface draws in, bottom first, from its root canvases in scene order:
// every root with each active nested layer under it, ordered by sorting order. Equal orders keep
// the roots' order, a root's nested layers right after it in hierarchy order, so drawing and
// touches agree on what lies on top.
std::vector<const Canvas*> CanvasLayers(const std::vector<Canvas*>& roots);

// Where a user-interface object lies on its canvas and on the screen. A walk down the
// hierarchy carries it along, so that each child's place comes from its parent's in one step
// rather than from the canvas down (the rain alone has hundreds of streaks a frame).
class CanvasPlacement {
  public:
    // The object's placement, worked out from its root canvas; nullopt outside any canvas.
    static std::optional<CanvasPlacement> Of(const GameObject& object, const Screen& screen);

    // The placement of a child of the object this one places.
    CanvasPlacement Child(const GameObject& child) const;
    // In pixels with the origin at the bottom left, as ScreenRect.
    Rect ScreenRect() const;
    // Screen pixels per unit of anchored position of the object's children.
    glm::vec2 PixelsPerUnit() const { return scale_ * factor_; }

  private:
    CanvasPlacement(glm::vec2 canvasSize, float factor);

    Rect local_;                   // the object's rectangle in its parent's frame
    glm::vec2 pivotLocal_{0.0f};   // its pivot in the parent's frame
    glm::vec2 pivotCanvas_{0.0f};  // the same point in canvas units
    glm::vec2 scale_{1.0f};        // canvas units per local unit, own scale included
    float factor_ = 1;             // the canvas's scale factor: pixels per canvas unit
};

// Where a user-interface object lies on the screen, in pixels with the origin at the bottom
// left, after its canvas's scaling and the scales of it and its parents. An object outside
// any canvas yields an empty rectangle.
Rect ScreenRect(const GameObject& object, const Screen& screen);

// Screen pixels per unit of anchored position of the object's children: how far a child moves
// on the screen when its anchoredPosition changes by one. Zero outside any canvas.
glm::vec2 PixelsPerUnit(const GameObject& object, const Screen& screen);

}  // namespace lh
