/*
 * Resolves anchors, pivot and offsets into a concrete rectangle within the parent's.
 */
#include "platform/core/RectTransform.h"

namespace lh {

Rect RectTransform::RectIn(const Rect& parent) const {
    const glm::vec2 anchorLow = parent.min + parent.size * anchorMin;
    const glm::vec2 anchorHigh = parent.min + parent.size * anchorMax;
    const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    // With the default fields in a parent 1920 wide from 0, the pivot lands at x = 960 and the
    // left edge at 960 - 100 * 0.5 = 910.
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    return Rect{pivotPoint - size * pivot, size};
}

}  // namespace lh
