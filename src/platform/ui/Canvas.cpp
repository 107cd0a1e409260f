#include "platform/ui/Canvas.h"

#include <algorithm>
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

// The object's placement within the canvas on root, an object at or above it.
bool Place(const GameObject& object, const GameObject& root, glm::vec2 canvasSize, Placement& out) {
    if (&object == &root) {
        out = Placement{Rect{{0.0f, 0.0f}, canvasSize}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
        return true;
    }
    const GameObject* parent = object.parent();
    if (!parent) return false;
    Placement above;
    if (!Place(*parent, root, canvasSize, above)) return false;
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

// The outermost enabled canvas at or above the object: a nested canvas is laid out in its
// parent's rectangle and scaled with it, so only this one fills the screen.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (const Canvas* canvas = CanvasOf(*at)) root = canvas;
    }
    return root;
}

// The placement of an object within its canvas and the canvas's scale factor; false outside
// any canvas.
bool PlaceOnScreen(const GameObject& object, const Screen& screen, Placement& placement,
                   float& factor) {
    // The canvas's size in its own units is the screen's size over the scale factor; find the
    // canvas first so the placement can run from it downwards.
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return false;
    factor = canvas->ScaleFactor(screen);
    const glm::vec2 canvasSize =
        glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) / factor;
    return Place(object, canvas->gameObject(), canvasSize, placement);
}

void AddNestedLayers(const GameObject& object, std::vector<const Canvas*>& out) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = *object.GetChild(i);
        if (!child.activeInHierarchy()) continue;
        if (const Canvas* canvas = CanvasOf(child); canvas && canvas->overrideSorting)
            out.push_back(canvas);
        AddNestedLayers(child, out);
    }
}

bool ByOrder(const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
}

}  // namespace

float Canvas::ScaleFactor(const Screen& screen) const {
    const float byWidth = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::Fields(FieldReader& fields) {
    fields("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight);
    fields("sortingOrder", sortingOrder)("overrideSorting", overrideSorting);
}

const Canvas* LayerCanvas(const GameObject& object) {
    const Canvas* canvas = CanvasOf(object);
    if (!canvas || canvas->overrideSorting) return canvas;
    for (const GameObject* above = object.parent(); above; above = above->parent()) {
        if (CanvasOf(*above)) return nullptr;
    }
    return canvas;
}

std::vector<const Canvas*> CanvasLayers(const std::vector<Canvas*>& roots) {
    std::vector<const Canvas*> sorted(roots.begin(), roots.end());
    std::stable_sort(sorted.begin(), sorted.end(), ByOrder);
    std::vector<const Canvas*> layers;
    layers.reserve(sorted.size());
    for (const Canvas* root : sorted) {
        layers.push_back(root);
        AddNestedLayers(root->gameObject(), layers);
    }
    std::stable_sort(layers.begin(), layers.end(), ByOrder);
    return layers;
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
