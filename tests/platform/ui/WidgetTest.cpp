/*
 * Drives toggles and sliders by direct calls and compares their state with tables of expected
 * results. The toggle tests call Build to make a group of three, change toggles through Click or
 * SetIsOn, and read the outcome from On and from the recorded notifications. The slider tests use
 * the plain UI fixture and set values on widgets made on the spot. Tests that run several cases
 * destroy their widgets and run a frame between them.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;

// Three camera choices in one group: "Cab", "Chase" and "Top".
class ToggleGroupTest : public UiTest {
  protected:
    // Appends to toggles_ without clearing it, so a caller that builds twice has to empty the list
    // in between. initiallyOn needs an entry for each of the three toggles.
    void Build(bool allowSwitchOff, std::vector<bool> initiallyOn) {
        GameObject& row = Widget("Cameras", {960, 540}, {600, 100});
        group_ = &row.AddComponent<ToggleGroup>();
        group_->allowSwitchOff = allowSwitchOff;
        const char* names[] = {"Cab", "Chase", "Top"};
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject& object = engine_.world().CreateObject(names[i], &row, true);
            object.SetActive(false);  // as a scene builds them: fields first, hooks after
            Toggle& toggle = object.AddComponent<Toggle>();
            // Sets the starting state silently, so heard_ holds later changes and not the setup.
            toggle.SetIsOnWithoutNotify(initiallyOn[i]);
            toggle.SetGroup(group_);
            // The name is captured as a copy of the pointer, since the names array ends with Build
            // while the string literals it points to live on.
            toggle.onValueChanged.AddListener([this, name = names[i]](bool on) {
                heard_.push_back(std::string(name) + (on ? " on" : " off"));
            });
            toggles_.push_back(&toggle);
        }
        // Activates the toggles only once all three have their state and group, so the group
        // settles a finished set: with Chase and Top both on, Chase keeps it.
        for (Toggle* toggle : toggles_)
            toggle->gameObject().SetActive(true);
        Frame();
    }

    // Joins the names with "+", so a group that wrongly had two on would read "Cab+Chase" and fail
    // the comparison; an empty group reads "none".
    std::string On() const {
        std::string on;
        for (const Toggle* toggle : toggles_) {
            if (toggle->isOn()) on += (on.empty() ? "" : "+") + toggle->gameObject().name();
        }
        return on.empty() ? "none" : on;
    }

    ToggleGroup* group_ = nullptr;
    std::vector<Toggle*> toggles_;
    std::vector<std::string> heard_;
};

TEST_F(ToggleGroupTest, KeepsExactlyOneOn) {
    struct Case {
        const char* what;
        std::vector<bool> initiallyOn;
        std::vector<int> clicks;  // toggles tapped in turn
        const char* on;
    };
    const Case cases[] = {
        {"none on at the start: the first turns on", {false, false, false}, {}, "Cab"},
        {"two on at the start: the first keeps it", {false, true, true}, {}, "Chase"},
        {"tapping another moves the choice", {true, false, false}, {2}, "Top"},
        {"tapping the one that is on keeps it on", {true, false, false}, {0, 0}, "Cab"},
        {"several taps leave the last", {true, false, false}, {1, 2, 1}, "Chase"},
    };
    for (const Case& c : cases) {
        Build(false, c.initiallyOn);
        for (int i : c.clicks)
            toggles_[static_cast<std::size_t>(i)]->Click();
        EXPECT_EQ(On(), c.on) << c.what;
        // The toggles are children of the group's object and go with it, so the pointers in
        // toggles_ must be dropped before the next Build.
        engine_.world().Destroy(group_->gameObject());
        Frame();
        toggles_.clear();
    }
}

TEST_F(ToggleGroupTest, TellsBothTogglesOfAChangeAndHonoursSwitchingOff) {
    Build(false, {true, false, false});
    toggles_[1]->SetIsOn(true);
    // One call gives two notifications, and their order counts: the old choice goes off before the
    // new one is reported on.
    EXPECT_THAT(heard_, ElementsAre("Cab off", "Chase on"));
    toggles_[1]->SetIsOn(false);
    EXPECT_EQ(On(), "Chase") << "the last one on cannot be switched off";
    EXPECT_EQ(group_->activeToggle(), toggles_[1]);

    // The rule is changed on a group already in use, and the same call that was refused above now
    // goes through.
    group_->allowSwitchOff = true;
    toggles_[1]->SetIsOn(false);
    EXPECT_EQ(On(), "none");
    EXPECT_FALSE(group_->AnyTogglesOn());
}

TEST_F(UiTest, SliderClampsAndSnapsItsValue) {
    struct Case {
        float min, max;
        bool wholeNumbers;
        float set;
        float value;
        float normalized;
    };
    // The normalized value follows from the stored value, not the one passed in: 3.6 snaps to 4,
    // which is 0.4 of 0..10. Halves round away from zero, so -2.5 becomes -3, and (-3 + 5) / 10 is
    // 0.2. An empty range such as 2..2 gives 0 where the division would have no result.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f, 1.0f},
        {0, 1, false, -3.0f, 0.0f, 0.0f},   {0, 10, true, 3.4f, 3.0f, 0.3f},
        {0, 10, true, 3.6f, 4.0f, 0.4f},    {0, 10, true, 12.0f, 10.0f, 1.0f},
        {-5, 5, true, -2.5f, -3.0f, 0.2f},  {2, 2, false, 7.0f, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Slider& slider = Widget("Slider", {500, 500}, {400, 40}).AddComponent<Slider>();
        // The limits and the snapping go in before SetValue, which applies them to the value it is
        // given.
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.wholeNumbers;
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << c.set << " in " << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(slider.normalizedValue(), c.normalized) << c.set;
        engine_.world().Destroy(slider.gameObject());
        Frame();
    }
}

TEST_F(UiTest, SliderFillGrowsFromTheLeft) {
    GameObject& bar = Widget("Fuel", {500, 500}, {400, 40});
    Slider& slider = bar.AddComponent<Slider>();
    // Has no size of its own, so its width comes from its anchors alone: 0 to 0.4 of a 400 wide
    // bar is 160.
    GameObject& fill = Widget("Fill", {0, 0}, {0, 0}, &bar);
    slider.fill = &fill;
    slider.SetNormalizedValue(0.4f);
    EXPECT_EQ(fill.rectTransform()->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax.x, 0.4f);
}

}  // namespace
}  // namespace lh::test
