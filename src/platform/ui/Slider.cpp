/*
 * Keeps one number within a range and shows it through the anchors of a fill and a handle. Pointer
 * positions become a share of the track, then a value, and pass through Set, which constrains the
 * value, redraws and notifies in that order. Values loaded by Fields are constrained too, but are
 * drawn by OnEnable and reach no listener.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"

namespace lh {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::FollowPointer(glm::vec2 screenPoint, const Screen& screen) {
    const Rect rect = ScreenRect(track(), screen);
    // A track without width has no position to compute, so the value stays as it is.
    if (rect.size.x <= 0) return;
    SetNormalizedValue((screenPoint.x - rect.min.x) / rect.size.x);
}

void Slider::Fields(FieldReader& fields) {
    fields("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers);
    fields("value", value_)("interactable", interactable)("onValueChanged", onValueChanged);
    fields("fill", fill)("handle", handle);
    value_ = Constrain(value_);
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    // Compared after constraining, so dragging on past an end, or within one whole number, does
    // not notify again.
    if (constrained == value_) return;
    value_ = constrained;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::Constrain(float value) const {
    // Ordered here because std::clamp requires low not to exceed high, while minValue may be the
    // larger one.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    if (wholeNumbers) value = std::round(value);
    return std::clamp(value, low, high);
}

void Slider::UpdateVisuals() const {
    const float at = normalizedValue();
    if (GameObject* bar = fill.get(); bar && bar->rectTransform()) {
        RectTransform& rect = *bar->rectTransform();
        rect.anchorMin.x = 0.0f;
        rect.anchorMax.x = at;
    }
    if (GameObject* knob = handle.get(); knob && knob->rectTransform()) {
        RectTransform& rect = *knob->rectTransform();
        rect.anchorMin.x = rect.anchorMax.x = at;
    }
}

const GameObject& Slider::track() const {
    // The handle's parent wins over the fill's when both are set.
    for (const Ref<GameObject>* part : {&handle, &fill}) {
        if (const GameObject* object = part->get(); object && object->parent()) {
            return *object->parent();
        }
    }
    return gameObject();
}

}  // namespace lh
