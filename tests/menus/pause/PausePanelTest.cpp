/*
 * Drives the pause menu under UI through clicks and direct calls, then reads back what changed in
 * the engine clock, the scene's sound and the tab images. The fixture calls Load before each test
 * and keeps the MenuEnable found on the Pause object, while tabs and icons are looked up afresh by
 * their path in the header. The tests that touch the tabs click Pause first.
 */
#include <gmock/gmock.h>

#include "../../jobs/JobsFixture.h"
#include "menus/pause/MenuChange.h"
#include "menus/pause/MenuEnable.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace lh::test {
namespace {

class PausePanelTest : public JobsTest {
  protected:
    void SetUp() override {
        Load();
        pause = Below("UI", "Pause")->GetComponent<MenuEnable>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use pause
        // without checking it.
        ASSERT_NE(pause, nullptr);
    }
    Image* Tab(const std::string& tab) {
        return Below("UI", "SettingsPanel/Header/" + tab + "Tab")->GetComponent<Image>();
    }
    Image* Icon(const std::string& tab) {
        return Below("UI", "SettingsPanel/Header/" + tab + "Tab/Image")->GetComponent<Image>();
    }

    MenuEnable* pause = nullptr;
};

TEST_F(PausePanelTest, OpeningPausesTheGameAndClosingEasesItBackIn25Steps) {
    ASSERT_TRUE(Click("UI", "Pause"));
    Frames(1);
    EXPECT_DOUBLE_EQ(engine().clock().TimeScale(), 0);
    EXPECT_DOUBLE_EQ(engine().clock().FixedDeltaTime(), 0);

    ASSERT_TRUE(Click("UI", "SettingsPanel/Header/Close"));
    EXPECT_FALSE(Below("UI", "SettingsPanel")->activeSelf());
    EXPECT_NEAR(engine().clock().TimeScale(), 0.06, 1e-9) << "the first raise runs at once";
    // Seeded with 0.02, the value the first raise started from, since 0.06 is already reached when
    // recording begins. The list then runs 0.02, 0.06 and so on up to 1.02 after 25 raises, and
    // ends on 1, which makes 27 entries.
    std::vector<double> scales{0.02};
    for (int frame = 0; frame < 60 * 10; ++frame) {
        if (engine().clock().TimeScale() != scales.back())
            scales.push_back(engine().clock().TimeScale());
        Frames(1);
    }
    ASSERT_EQ(scales.size(), 27U) << "25 raises of 0.04, then exactly 1";
    // The bound leaves out the last step, which drops from 1.02 to 1 instead of rising by 0.04.
    for (std::size_t i = 1; i + 1 < scales.size(); ++i)
        EXPECT_NEAR(scales[i] - scales[i - 1], 0.04, 1e-9);
    EXPECT_EQ(scales.back(), 1.0);
    EXPECT_DOUBLE_EQ(engine().clock().FixedDeltaTime(), 0.02);
}

TEST_F(PausePanelTest, PauseModeMutesTheSceneAndLoopsItsMusic) {
    GameObject& radio = world().CreateObject("Radio");
    AudioSource& sound = radio.AddComponent<AudioSource>();
    pause->Enabled();
    EXPECT_TRUE(sound.mute());
    AudioSource* music = Below("UI", "Pause")->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);
    pause->Disabled();
    EXPECT_FALSE(sound.mute());
    // A frame runs before the music source is looked up again; the test does not ask for it to be
    // gone straight after Disabled.
    Frames(1);
    EXPECT_EQ(Below("UI", "Pause")->GetComponent<AudioSource>(), nullptr);
}

TEST_F(PausePanelTest, TheChosenTabIsOpaqueWithItsChosenIcon) {
    ASSERT_TRUE(Click("UI", "Pause"));
    auto* tabs = Below("UI", "SettingsPanel/Header")->GetComponent<MenuChange>();
    tabs->garageSelected = "Icons/GarageOn";
    // The icon and settingsSprite get the same name, so the check below holds whether
    // OnMenuChanged writes the unchosen icon again or leaves it alone.
    Icon("Settings")->sprite = "Icons/Settings";
    tabs->settingsSprite = "Icons/Settings";
    tabs->OnMenuChanged("Garage");
    for (const char* tab : {"Settings", "Navigation", "Controls", "Garage"}) {
        const bool chosen = std::string(tab) == "Garage";
        EXPECT_FLOAT_EQ(Tab(tab)->color.a, chosen ? 1.0f : 0.0f) << tab;
    }
    EXPECT_EQ(Icon("Garage")->sprite, "Icons/GarageOn");
    EXPECT_EQ(Icon("Settings")->sprite, "Icons/Settings");
    tabs->OnMenuChanged("Nowhere");
    EXPECT_FLOAT_EQ(Tab("Garage")->color.a, 1.0f) << "another name changes nothing";
}

TEST_F(PausePanelTest, EveryTabOpensAndTheOthersClose) {
    ASSERT_TRUE(Click("UI", "Pause"));
    for (const char* tab : {"Settings", "Controls", "Garage", "Navigation"}) {
        ASSERT_TRUE(Click("UI", std::string("SettingsPanel/Header/") + tab + "Tab"));
        for (const char* other : {"Settings", "Navigation", "Controls", "Garage"}) {
            EXPECT_EQ(ActiveSelf("UI", std::string("SettingsPanel/") + other),
                      std::string(tab) == other)
                << tab << " shows " << other;
        }
        EXPECT_FLOAT_EQ(Tab(tab)->color.a, 1.0f);
    }
}

}  // namespace
}  // namespace lh::test
