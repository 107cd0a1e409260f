/*
 * Moves a content object inside a viewport by changing its anchoredPosition, driven by a drag, the
 * mouse wheel or the speed left over from a flick. Bounds are measured as screen rectangles in
 * pixels, and each shift is converted to the content's units before it is added. During a drag,
 * LateUpdate derives velocity_ from how far the content moved since lastPosition_; after the drag
 * it spends that speed. LateUpdate finishes with a bounds correction, which also catches positions
 * written from elsewhere. Without a content RectTransform these steps do nothing.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace lh {

namespace {

// Below this a flick has died out, in content units per second.
constexpr float kRestingSpeed = 1.0f;
// How quickly the measured speed follows the finger's latest movement, per second.
constexpr float kVelocitySmoothing = 10.0f;
// Screen pixels of mismatch too small to be worth a correction.
constexpr float kPixelTolerance = 0.01f;

}  // namespace

void ScrollRect::SetContentPosition(glm::vec2 anchoredPosition) {
    RectTransform* rect = contentRect();
    if (!rect) return;
    // The position is written first because OverflowCorrection measures the content where it lies
    // now. velocity_ is left alone, so a running flick carries on from the new place.
    rect->anchoredPosition = anchoredPosition;
    rect->anchoredPosition += PixelsToUnits(OverflowCorrection());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* rect = contentRect();
    if (!rect) return glm::vec2(0.0f);
    const Screen& screen = engine().screen();
    const Rect view = ScreenRect(viewportObject(), screen);
    const Rect moving = ScreenRect(rect->gameObject(), screen);
    glm::vec2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = moving.size[axis] - view.size[axis];
        // Room is how far the content can travel. With the view starting at 0 and 400 wide, and
        // the content starting at -150 and 1000 wide, room is 600 and the result 150 / 600 = 0.25.
        if (room > 0)
            position[axis] = std::clamp((view.min[axis] - moving.min[axis]) / room, 0.f, 1.f);
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* rect = contentRect();
    if (!rect) return;
    const Screen& screen = engine().screen();
    const Rect view = ScreenRect(viewportObject(), screen);
    const Rect moving = ScreenRect(rect->gameObject(), screen);
    glm::vec2 pixels{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = moving.size[axis] - view.size[axis];
        if (room <= 0) continue;
        // The inverse of normalizedPosition: 0.25 with a room of 600 puts the content's min edge
        // 150 pixels before the view's. The axis mask below then drops the shift on an axis that
        // may not scroll.
        const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room;
        pixels[axis] = wantedMin - moving.min[axis];
    }
    rect->anchoredPosition += PixelsToUnits(pixels * AxisMask());
    StopMovement();
}

const GameObject& ScrollRect::viewportObject() const {
    const GameObject* view = viewport.get();
    return view ? *view : gameObject();
}

void ScrollRect::Fields(FieldReader& fields) {
    fields("content", content)("viewport", viewport)("horizontal", horizontal);
    fields("vertical", vertical)("inertia", inertia)("decelerationRate", decelerationRate);
    fields("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    RectTransform* rect = contentRect();
    if (!rect) return;
    // Lists scroll in the pause menu too, so the flick runs on real time.
    const auto dt = static_cast<float>(engine().clock().UnscaledDeltaTime());
    // A frame of zero length during a drag takes neither branch, which avoids dividing by zero and
    // keeps the speed measured so far.
    if (dragging_ && dt > 0) {
        // A finger held still slows the content down, so lifting it then does not fling.
        const glm::vec2 measured = (rect->anchoredPosition - lastPosition_) / dt;
        // Closes part of the gap to the measured speed: about a sixth in a frame of 1/60 s. The
        // cap at 1 keeps frames longer than 0.1 s from overshooting it.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * kVelocitySmoothing);
    } else if (!dragging_) {
        Wheel(*rect);
        if (velocity_ != glm::vec2(0.0f)) {
            // Raising the rate to the power dt makes the slowdown independent of frame rate: at
            // 0.135, two half-second frames keep about 0.367 each, together 0.135.
            velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            for (int axis = 0; axis < 2; ++axis) {
                // The decay alone only approaches zero, so a slow axis is stopped outright.
                if (std::abs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0;
            }
            rect->anchoredPosition += velocity_ * dt;
        }
    }
    const glm::vec2 correction = PixelsToUnits(OverflowCorrection());
    rect->anchoredPosition += correction;
    // A flick that runs into the end stops there.
    for (int axis = 0; axis < 2; ++axis) {
        if (correction[axis] != 0) velocity_[axis] = 0;
    }
    // Stored after the correction, so that being pushed back inside the bounds is not measured as
    // finger movement in the next frame.
    lastPosition_ = rect->anchoredPosition;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

// Vertical scrolling takes precedence when both axes are allowed. Lowering y brings the upper part
// of the content into view, and raising x its left part; two notches at a sensitivity of 60 make
// 120 units. Bounds are left to the correction later in LateUpdate.
void ScrollRect::Wheel(RectTransform& rect) {
    const Input* input = engine().Get<Input>();
    if (!input || input->mouseScrollDelta() == 0.0f) return;
    if (!ScreenRect(viewportObject(), engine().screen()).Contains(input->mouseScrollPosition()))
        return;
    const float step = input->mouseScrollDelta() * scrollSensitivity;
    if (vertical) {
        rect.anchoredPosition.y -= step;
    } else if (horizontal) {
        rect.anchoredPosition.x += step;
    }
    // A wheel turn cancels a running flick, which would otherwise keep pulling the content.
    StopMovement();
}

void ScrollRect::BeginDrag() {
    dragging_ = true;
    StopMovement();
    // Restarting the measurement here keeps movement from before the touch out of the drag's
    // speed.
    if (const RectTransform* rect = contentRect()) lastPosition_ = rect->anchoredPosition;
}

void ScrollRect::Drag(glm::vec2 pixels) {
    RectTransform* rect = contentRect();
    if (!rect) return;
    rect->anchoredPosition += PixelsToUnits(pixels * AxisMask());
    // Corrected at once rather than at the next LateUpdate, so the content does not leave the
    // bounds in between.
    rect->anchoredPosition += PixelsToUnits(OverflowCorrection());
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    // With inertia on, velocity_ keeps what LateUpdate measured, and that becomes the flick.
    if (!inertia) StopMovement();
}

RectTransform* ScrollRect::contentRect() const {
    const GameObject* moving = content.get();
    return moving ? moving->rectTransform() : nullptr;
}

glm::vec2 ScrollRect::OverflowCorrection() const {
    const RectTransform* rect = contentRect();
    if (!rect) return glm::vec2(0.0f);
    const Screen& screen = engine().screen();
    const Rect view = ScreenRect(viewportObject(), screen);
    const Rect moving = ScreenRect(rect->gameObject(), screen);
    glm::vec2 correction{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisMask()[axis] == 0) continue;
        const float viewMin = view.min[axis], viewMax = view.max()[axis];
        const float min = moving.min[axis], max = moving.max()[axis];
        // Content that fits has no range to scroll, so the spare space is shared out by the pivot:
        // 100 pixels in a view of 400 leave 300, which puts the min edge 150 in for a pivot of 0.5
        // and 300 in for a pivot of 1.
        if (moving.size[axis] <= view.size[axis]) {
            const float restingMin =
                viewMin + (view.size[axis] - moving.size[axis]) * rect->pivot[axis];
            correction[axis] = restingMin - min;
        } else if (min > viewMin) {
            correction[axis] = viewMin - min;
        } else if (max < viewMax) {
            correction[axis] = viewMax - max;
        }
        // Rounding noise must count as no correction, because LateUpdate stops the flick on an
        // axis whose correction is not zero.
        if (std::abs(correction[axis]) < kPixelTolerance) correction[axis] = 0;
    }
    return correction;
}

// Uses the parent's scale, since anchoredPosition is expressed in the parent's space: at 2 pixels
// per unit, 30 pixels become 15 units. Content without a parent, or an axis with no positive
// scale, yields zero.
glm::vec2 ScrollRect::PixelsToUnits(glm::vec2 pixels) const {
    const RectTransform* rect = contentRect();
    const GameObject* parent = rect ? rect->gameObject().parent() : nullptr;
    if (!parent) return glm::vec2(0.0f);
    const glm::vec2 scale = PixelsPerUnit(*parent, engine().screen());
    return {scale.x > 0 ? pixels.x / scale.x : 0.0f, scale.y > 0 ? pixels.y / scale.y : 0.0f};
}

}  // namespace lh
