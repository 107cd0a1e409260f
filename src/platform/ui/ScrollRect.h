#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class RectTransform;

// A list or map that the player drags inside a window. The content's anchoredPosition follows
// the finger along the allowed axes and is kept so that the content covers the viewport (a
// content smaller than the viewport rests where its pivot puts it). A flick carries on and
// slows down after the finger lifts. The mouse wheel turned over the viewport scrolls it too:
// a vertical list towards its top when the wheel turns away from the player, a list that
// only scrolls sideways towards its left. Game code may set the content's anchoredPosition itself,
// to jump to a row; the next LateUpdate brings it back inside the bounds.
class ScrollRect : public Component {
  public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // the visible window; the scroll rect's own object when unset
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of a flick's speed left after one second
    float scrollSensitivity = 60;     // content units per notch of the mouse wheel

    bool isDragging() const { return dragging_; }
    glm::vec2 velocity() const { return velocity_; }  // content units per second
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // Moves the content, kept within the bounds.
    void SetContentPosition(glm::vec2 anchoredPosition);
    // Where the view lies over the content per axis: 0 at the left or bottom end, 1 at the
    // right or top end; 0 for an axis whose content fits the viewport.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);

    const GameObject& viewportObject() const;

    void Fields(FieldReader& fields) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    friend class EventSystem;

    void BeginDrag();
    // A finger moved the content by this many screen pixels.
    void Drag(glm::vec2 pixels);
    void EndDrag();
    void Wheel(RectTransform& rect);

    RectTransform* contentRect() const;
    // The screen pixels the content must move by to lie within the bounds.
    glm::vec2 OverflowCorrection() const;
    glm::vec2 PixelsToUnits(glm::vec2 pixels) const;
    glm::vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 lastPosition_{0.0f};  // where the content was at the last LateUpdate
};

}  // namespace lh
