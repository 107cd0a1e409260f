#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace lh {

class Screen;

// A horizontal slider: a value between minValue and maxValue that the player sets by dragging
// along it, shown by a fill that grows from the left edge and a handle at the value. Both are
// placed by their anchors within their parent's rectangle, which is also the track the finger
// follows (the slider's own rectangle when neither is set).
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;
    Ref<GameObject> fill;
    Ref<GameObject> handle;

    float value() const { return value_; }
    // Clamped to the range and, with wholeNumbers, rounded; listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Moves the value to where a finger at this screen point lies along the track.
    void FollowPointer(glm::vec2 screenPoint, const Screen& screen);

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override { UpdateVisuals(); }

  private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void UpdateVisuals() const;
    const GameObject& track() const;

    float value_ = 0;
};

}  // namespace lh
