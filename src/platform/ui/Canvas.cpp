/*
 * Works out how canvases scale, in what order their layers come, and where an object lands on the
 * screen. CanvasPlacement::Of finds the outermost enabled canvas, divides the screen size by its
 * scale factor to get a root rectangle in canvas units, then applies Child once per object down to
 * the target. ScreenRect and PixelsPerUnit are shortcuts over that walk. Layers are a separate
 * matter: LayerCanvas and CanvasLayers look at overrideSorting and sortingOrder, which placement
 * ignores.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace lh {

namespace {

// A disabled canvas counts as none, so searches up and down the tree pass through it.
const Canvas* CanvasOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

// The outermost enabled canvas at or above the object: a nested canvas is laid out in its
// parent's rectangle and scaled with it, so only this one fills the screen.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* at = &object; at; at = at->parent()) {
        // Each hit overwrites the last and the walk goes on to the top, which leaves the outermost
        // canvas.
        if (const Canvas* canvas = CanvasOf(*at)) root = canvas;
    }
    return root;
}

// Goes depth first, parents before children. An inactive child cuts off its whole subtree, while a
// nested canvas without overrideSorting adds no layer but is still searched.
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

// Blends the two ratios as logarithms. With a 1920x1080 reference, a 3840x1080 screen and a match
// of 0.5, the logs are 1 and 0 and the factor is 2^0.5, about 1.41; a match of 0 gives 2. Screen
// and reference sizes must be positive.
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
    // Without overrideSorting, an enabled canvas above means this one belongs to another layer, so
    // the answer is null.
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
    // Nested layers are sorted among all roots, and stability settles ties. For roots A (0) and B
    // (1) with a layer N (1) inside A, the list A, N, B keeps N before B.
    std::stable_sort(layers.begin(), layers.end(), ByOrder);
    return layers;
}

CanvasPlacement::CanvasPlacement(glm::vec2 canvasSize, float factor)
    : local_{{0.0f, 0.0f}, canvasSize}, factor_(factor) {}

std::optional<CanvasPlacement> CanvasPlacement::Of(const GameObject& object, const Screen& screen) {
    // The canvas's size in its own units is the screen's size over the scale factor; find the
    // canvas first so the placement can run from it downwards.
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return std::nullopt;
    const float factor = canvas->ScaleFactor(screen);
    const glm::vec2 canvasSize =
        glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) / factor;
    std::vector<const GameObject*> path;
    // Ends because the canvas was found on this same parent chain. The path runs upwards and is
    // replayed in reverse, since each rectangle depends on its parent's; for the canvas object
    // itself it is empty.
    for (const GameObject* at = &object; at != &canvas->gameObject(); at = at->parent())
        path.push_back(at);
    CanvasPlacement placement(canvasSize, factor);
    for (auto at = path.rbegin(); at != path.rend(); ++at)
        placement = placement.Child(**at);
    return placement;
}

CanvasPlacement CanvasPlacement::Child(const GameObject& child) const {
    const RectTransform* rect = child.rectTransform();
    if (!rect) return *this;  // a plain object passes its parent's rectangle on
    CanvasPlacement out = *this;
    out.local_ = rect->RectIn(local_);
    out.pivotLocal_ = out.local_.min + out.local_.size * rect->pivot;
    // The offset between pivots is in the parent's units, so it takes the parent's scale, not the
    // child's own: 10 units under a scale of 2 move the pivot by 20.
    out.pivotCanvas_ = pivotCanvas_ + (out.pivotLocal_ - pivotLocal_) * scale_;
    const glm::vec3 ownScale = rect->localScale();
    out.scale_ = scale_ * glm::vec2(ownScale.x, ownScale.y);
    return out;
}

Rect CanvasPlacement::ScreenRect() const {
    // Scale grows the rectangle about its pivot. A width of 100 with a central pivot at 200 and a
    // scale of 2 starts at 200 - 50 * 2 = 100 and is 200 wide, before the screen factor.
    const glm::vec2 min = pivotCanvas_ + (local_.min - pivotLocal_) * scale_;
    return Rect{min * factor_, local_.size * scale_ * factor_};
}

Rect ScreenRect(const GameObject& object, const Screen& screen) {
    const auto placement = CanvasPlacement::Of(object, screen);
    return placement ? placement->ScreenRect() : Rect{};
}

glm::vec2 PixelsPerUnit(const GameObject& object, const Screen& screen) {
    const auto placement = CanvasPlacement::Of(object, screen);
    // Zero means there is no enabled canvas at or above the object, so test for it before
    // dividing.
    return placement ? placement->PixelsPerUnit() : glm::vec2(0.0f);
}

}  // namespace lh
