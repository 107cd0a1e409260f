#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Transform.h"

namespace lh {

// A rectangle inside the parent's rectangle, for user-interface objects. Sizes and positions
// are in reference-canvas units (1920 x 1080).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max().x && point.y <= max().y;
    }
};

class RectTransform : public Transform {
  public:
    using Transform::Transform;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    // Size beyond the anchors' span: the full size when both anchors meet.
    glm::vec2 sizeDelta{100.0f};

    // This rectangle placed in its parent's rectangle (y up, as on the canvas).
    Rect RectIn(const Rect& parent) const;
};

}  // namespace lh
