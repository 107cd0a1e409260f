#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace lh {

class ToggleGroup;

// An on/off switch: a check box, or one choice of a group. A tap flips it; in a group that
// allows no switching off, tapping the toggle that is on leaves it on.
class Toggle : public Component {
  public:
    Event<bool> onValueChanged;
    bool interactable = true;
    Ref<GameObject> graphic;  // shown while the toggle is on: the tick, the lit tab

    bool isOn() const { return isOn_; }
    // Tells the listeners when the state changes. Switching the last toggle of a group off is
    // refused unless the group allows it.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Taps the toggle as a player would; false when the tap was refused or changed nothing.
    bool Click();

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowGraphic() const;
    ToggleGroup* joinedGroup() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    bool joined_ = false;  // registered with group_ while enabled
};

}  // namespace lh
