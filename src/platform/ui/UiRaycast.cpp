#include "platform/ui/UiRaycast.h"

#include <algorithm>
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

struct Layer {
    GameObject* root;
    int sortingOrder;
};

bool IsCanvas(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled();
}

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

void CollectLayers(GameObject& object, std::vector<Layer>& layers) {
    if (!object.activeInHierarchy()) return;
    if (IsCanvas(object)) layers.push_back({&object, object.GetComponent<Canvas>()->sortingOrder});
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CollectLayers(*object.GetChild(i), layers);
}

// The topmost object under the point in this object's part of its canvas: what draws last
// is tested first.
GameObject* HitWithin(GameObject& object, const Screen& screen, glm::vec2 point, bool layerRoot) {
    if (!object.activeInHierarchy()) return nullptr;
    if (!layerRoot && IsCanvas(object)) return nullptr;  // a nested canvas is a layer of its own
    // Nothing under a mask catches touches outside it, where it is not drawn either.
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (!ScreenRect(object, screen).Contains(point)) return nullptr;
    }
    bool childrenReachable = true;
    if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        childrenReachable = ScreenRect(scroll->viewportObject(), screen).Contains(point);
    }
    if (childrenReachable) {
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
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        CollectLayers(*scene->GetRoot(i), layers);
    // Equal orders keep scene order, so a canvas met later draws over an earlier one.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (GameObject* hit = HitWithin(*layer->root, screen, point, true)) return hit;
    }
    return nullptr;
}

}  // namespace lh
