#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace lh {

namespace {

// An object's rectangle in its parent's frame, and how that frame maps onto the canvas.
struct Placement {
    Rect local;
    glm::vec2 pivotLocal{0.0f};   // the pivot in the parent's frame
    glm::vec2 pivotCanvas{0.0f};  // the same point in canvas units
    glm::vec2 scale{1.0f};        // canvas units per local unit, own scale included
};

const Canvas* CanvasOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

bool Place(const GameObject& object, glm::vec2 canvasSize, Placement& out, const Canvas*& canvas) {
    if ((canvas = CanvasOf(object))) {
        out = Placement{Rect{{0.0f, 0.0f}, canvasSize}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
        return true;
    }
    const GameObject* parent = object.parent();
    if (!parent) return false;
    Placement above;
    if (!Place(*parent, canvasSize, above, canvas)) return false;
    const RectTransform* rect = object.rectTransform();
    if (!rect) {
        out = above;  // a plain object passes its parent's rectangle on
        return true;
    }
    const Rect local = rect->RectIn(above.local);
    const glm::vec2 pivot = local.min + local.size * rect->pivot;
    const glm::vec3 ownScale = rect->localScale();
    out.local = local;
    out.pivotLocal = pivot;
    out.pivotCanvas = above.pivotCanvas + (pivot - above.pivotLocal) * above.scale;
    out.scale = above.scale * glm::vec2(ownScale.x, ownScale.y);
    return true;
}

// The placement of an object within its canvas and the canvas's scale factor; false outside
// any canvas.
bool PlaceOnScreen(const GameObject& object, const Screen& screen, Placement& placement,
                   float& factor) {
    // The canvas's size in its own units is the screen's size over the scale factor; find the
    // canvas first so the placement can run from it downwards.
    const GameObject* root = &object;
    const Canvas* canvas = nullptr;
    while (root && !(canvas = CanvasOf(*root)))
        root = root->parent();
    if (!canvas) return false;
    factor = canvas->ScaleFactor(screen);
    const glm::vec2 canvasSize =
        glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) / factor;
    const Canvas* found = nullptr;
    return Place(object, canvasSize, placement, found);
}

}  // namespace

float Canvas::ScaleFactor(const Screen& screen) const {
    const float byWidth = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::Fields(FieldReader& fields) {
    fields("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight);
    fields("sortingOrder", sortingOrder);
}

Rect ScreenRect(const GameObject& object, const Screen& screen) {
    Placement placement;
    float factor = 1;
    if (!PlaceOnScreen(object, screen, placement, factor)) return {};
    const glm::vec2 min =
        placement.pivotCanvas + (placement.local.min - placement.pivotLocal) * placement.scale;
    return Rect{min * factor, placement.local.size * placement.scale * factor};
}

glm::vec2 PixelsPerUnit(const GameObject& object, const Screen& screen) {
    Placement placement;
    float factor = 1;
    if (!PlaceOnScreen(object, screen, placement, factor)) return glm::vec2(0.0f);
    return placement.scale * factor;
}

}  // namespace lh
