#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lh {

class Toggle;

// Makes its toggles a choice of one: turning one on turns the others off. Unless switching off
// is allowed, exactly one is on; when the group starts with none on, the first one turns on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    // The toggle that is on, or nullptr.
    Toggle* activeToggle() const;
    bool AnyTogglesOn() const { return activeToggle() != nullptr; }
    // Turns every toggle off, even when the group does not let a player do so.
    void SetAllTogglesOff();

    void Fields(FieldReader& fields) override;

  protected:
    void Start() override;

  private:
    friend class Toggle;

    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // A toggle of the group turned on: the others go off.
    void TurnOthersOff(const Toggle& on);
    // The last toggle that is on may go off only if the group allows it.
    bool MaySwitchOff(const Toggle& toggle) const;
    void EnsureOneOn();

    std::vector<Ref<Toggle>> toggles_;
    bool started_ = false;
};

}  // namespace lh
