#include "platform/ui/RectMask2D.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lh {

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.min, b.min);
    const glm::vec2 max = glm::max(min, glm::min(a.max(), b.max()));
    return Rect{min, max - min};
}

std::optional<Rect> ClipRect(const GameObject& object, const Screen& screen) {
    std::optional<Rect> clip;
    for (const GameObject* at = &object; at; at = at->parent()) {
        const RectMask2D* mask = at->GetComponent<RectMask2D>();
        if (mask && mask->enabled()) {
            const Rect rect = ScreenRect(*at, screen);
            clip = clip ? Intersect(*clip, rect) : rect;
        }
        // A canvas that draws as a layer of its own is not cut by masks outside it; one that
        // draws as a part of its parent is.
        if (LayerCanvas(*at)) break;
    }
    return clip;
}

}  // namespace lh
