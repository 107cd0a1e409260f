/*
 * Finds which widget a screen point lands on. RaycastUi gathers the outermost canvases of the
 * current scene, has CanvasLayers put them in drawing order, and walks the layers backwards.
 * Within a layer, HitWithin descends the object tree in reverse drawing order and returns the
 * first object that CatchesTouches accepts and whose rectangle holds the point.
 */
#include "platform/ui/UiRaycast.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace lh {

namespace {

// One enabled widget is enough. An Image with raycastTarget off does not rule the object out, as
// the loop goes on to its other components.
bool CatchesTouches(const GameObject& object) {
    if (!object.rectTransform()) return false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (!component.enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&component)) {
            if (image->raycastTarget) return true;
        } else if (dynamic_cast<const Button*>(&component) ||
                   dynamic_cast<const Toggle*>(&component) ||
                   dynamic_cast<const Slider*>(&component) ||
                   dynamic_cast<const ScrollRect*>(&component) ||
                   dynamic_cast<const Pressable*>(&component) ||
                   dynamic_cast<const InputField*>(&component)) {
            return true;
        }
    }
    return false;
}

// Stops at the first enabled canvas on a branch, so canvases nested below it are not collected
// here. A disabled canvas is passed over and its children are still searched.
void CollectRootCanvases(GameObject& object, std::vector<Canvas*>& roots) {
    if (!object.activeInHierarchy()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        roots.push_back(canvas);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectRootCanvases(*object.GetChild(i), roots);
}

// The topmost object under the point in this object's part of its canvas: what draws last
// is tested first.
GameObject* HitWithin(GameObject& object, const Screen& screen, glm::vec2 point, bool layerRoot) {
    if (!object.activeInHierarchy()) return nullptr;
    // layerRoot is true only for the object a layer starts from; without it, that object could be
    // turned away by this very test.
    if (!layerRoot && LayerCanvas(object)) return nullptr;  // tested as a layer of its own
    // Nothing under a mask catches touches outside it, where it is not drawn either.
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (!ScreenRect(object, screen).Contains(point)) return nullptr;
    }
    bool childrenReachable = true;
    // A point outside the viewport rules out only the children; the object holding the scroll rect
    // can still be hit below. A mask, by contrast, rules out its own object too.
    if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        childrenReachable = ScreenRect(scroll->viewportObject(), screen).Contains(point);
    }
    if (childrenReachable) {
        // Later siblings draw over earlier ones, so they are asked first, and the parent comes
        // after all its children. The countdown tests i before decrementing, so the unsigned index
        // cannot wrap when there are no children.
        for (std::size_t i = object.childCount(); i-- > 0;) {
            if (GameObject* hit = HitWithin(*object.GetChild(i), screen, point, false)) return hit;
        }
    }
    if (CatchesTouches(object) && ScreenRect(object, screen).Contains(point)) return &object;
    return nullptr;
}

}  // namespace

GameObject* RaycastUi(const World& world, const Screen& screen, glm::vec2 point) {
    const Scene* scene = world.currentScene();
    if (!scene) return nullptr;
    std::vector<Canvas*> roots;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        CollectRootCanvases(*scene->GetRoot(i), roots);
    // The layers in the order they draw, so the one drawn last is tested first.
    const std::vector<const Canvas*> layers = CanvasLayers(roots);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (GameObject* hit = HitWithin((*layer)->gameObject(), screen, point, true)) return hit;
    }
    return nullptr;
}

}  // namespace lh
