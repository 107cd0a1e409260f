#include <gtest/gtest.h>

#include "DashFixture.h"
#include "vehicle/dashboard/DashboardColors.h"

namespace lh::test {
namespace {

using CabControlsTest = DashTest;

TEST_F(CabControlsTest, HeadlightsStepOffLowHighOff) {
    Build();
    const Image& button = DashImage("Headlights Button/Icon");
    const Light& beam = *truck_->Find("Chassis/Lights/HeadLight/Projector")->GetComponent<Light>();
    struct Step {
        Color color;
        bool low, high, lamps;
        float range;
    };
    // The table runs one press past the full cycle to show that it starts over. Switching off
    // leaves the projector's range at 90, and the next low beam sets it back to 50.
    const Step steps[] = {{kLampGreen, true, false, true, 50.0f},
                          {kLampCyan, true, true, true, 90.0f},
                          {kLampWhite, false, false, false, 90.0f},
                          {kLampGreen, true, false, true, 50.0f}};
    for (const Step& step : steps) {
        buttons_->OnClick("Headlight");
        EXPECT_EQ(button.color, step.color);
        EXPECT_EQ(car().lowBeamHeadlightsOn(), step.low);
        EXPECT_EQ(car().highBeamHeadlightsOn(), step.high);
        EXPECT_EQ(LampOn("HeadLight"), step.lamps);
        EXPECT_EQ(LampOn("Brake"), step.lamps) << "the tail lamps go with the beams";
        EXPECT_FLOAT_EQ(beam.range, step.range);
    }
}

TEST_F(CabControlsTest, AnIndicatorFlashesFiveTimesAndSwitchesItselfOff) {
    Build();
    // The test supplies its own image for the left button, so that its colour can be checked.
    Image& leftButton =
        engine().world().CreateObject("SignalLeft", nullptr, true).AddComponent<Image>();
    buttons_->leftIndicatorButton = &leftButton;
    buttons_->OnClick("LeftIndicator");
    EXPECT_EQ(buttons_->leftIndicatorButton->color, kActiveGreen);
    EXPECT_TRUE(LampOn("IndicatorLeft"));
    EXPECT_FALSE(LampOn("IndicatorRight"));
    int flashes = 0;
    // The first flash is already lit when the loop starts. Beginning with true keeps it out of the
    // count, which therefore holds only the later dark-to-lit changes; the + 1 below puts the
    // first one back.
    bool wasLit = true;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        const bool lit = LampOn("IndicatorLeft");
        if (lit && !wasLit) ++flashes;
        wasLit = lit;
    }
    EXPECT_EQ(flashes + 1, 5);
    EXPECT_EQ(buttons_->signal, "");
    EXPECT_FALSE(buttons_->blinking);
    EXPECT_FALSE(LampOn("IndicatorLeft"));
}

TEST_F(CabControlsTest, PressingTheSameIndicatorAgainSwitchesItOffAtOnce) {
    Build();
    buttons_->OnClick("RightIndicator");
    // Still within the first lit phase, so the lamp goes dark because of the second press and not
    // because of the rhythm.
    Seconds(0.2);
    buttons_->OnClick("RightIndicator");
    EXPECT_EQ(buttons_->signal, "");
    EXPECT_FALSE(LampOn("IndicatorRight"));
    EXPECT_EQ(DashImage("BottomBg/RightArrow").color, kLampWhite);
    Seconds(2);
    EXPECT_FALSE(LampOn("IndicatorRight")) << "the blinking stopped";
}

TEST_F(CabControlsTest, HazardTakesOverTheRhythmAndFlashesUntilPressedAgain) {
    Build();
    buttons_->OnClick("LeftIndicator");
    Seconds(0.55);  // second phase: dark
    ASSERT_FALSE(LampOn("IndicatorLeft"));
    buttons_->OnClick("HazardLights");
    EXPECT_EQ(hazard_->color, kActiveGreen);
    Seconds(0.5);  // the rhythm goes on: lit again, both sides
    EXPECT_TRUE(LampOn("IndicatorLeft"));
    EXPECT_TRUE(LampOn("IndicatorRight"));
    EXPECT_EQ(DashImage("BottomBg/LeftArrow").color, kLampGreen);
    EXPECT_EQ(DashImage("BottomBg/RightArrow").color, kLampGreen);
    // Twice as long as the five seconds in which a plain indicator switches itself off.
    Seconds(10);
    EXPECT_EQ(buttons_->signal, "hazard");
    buttons_->OnClick("HazardLights");
    EXPECT_EQ(hazard_->color, kIdleWhite);
    EXPECT_FALSE(LampOn("IndicatorLeft"));
    EXPECT_FALSE(LampOn("IndicatorRight"));
}

TEST_F(CabControlsTest, WipersCycleSlowFastOff) {
    Build();
    const std::pair<int, Color> presses[] = {
        {1, kActiveGreen}, {2, kActiveGreen}, {0, kIdleWhite}, {1, kActiveGreen}};
    for (const auto& [speed, color] : presses) {
        buttons_->OnClick("Wiper");
        EXPECT_EQ(buttons_->wipers, speed);
        EXPECT_EQ(wiper_->color, color);
    }
    EXPECT_EQ(wipers_->speeds, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(CabControlsTest, CruiseControlEngagesOnlyAboveSixty) {
    Build();
    Launch(59.0f);
    buttons_->OnClick("CC");
    EXPECT_FALSE(car().cruiseControl());
    EXPECT_EQ(cc_->color, kRefusedRed);
    // A refusal shows red for a moment only; after 0.6 s, or 36 frames, the button is white again.
    Seconds(0.6);
    EXPECT_EQ(cc_->color, kIdleWhite);

    Launch(80.0f);
    buttons_->OnClick("CC");
    EXPECT_TRUE(car().cruiseControl());
    EXPECT_EQ(cc_->color, kActiveGreen);
    EXPECT_NEAR(buttons_->ccSpeed, 80.0f, 0.5f);
    // The cruise throttle is the kept speed as a share of the truck's top speed.
    EXPECT_NEAR(scheme_->throttle, buttons_->ccSpeed / car().maxSpeed(), 1e-4f);
}

TEST_F(CabControlsTest, TheBrakeCancelsCruiseControlOnlyWhileItIsOn) {
    Build();
    buttons_->CancelCC(false);
    // Build never colours this image, so a default colour means that the call left it alone.
    EXPECT_EQ(cc_->color, Color{}) << "nothing to cancel";
    Launch(90.0f);
    buttons_->OnClick("CC");
    ASSERT_TRUE(car().cruiseControl());
    buttons_->CancelCC(false);
    EXPECT_FALSE(car().cruiseControl());
    EXPECT_EQ(cc_->color, kRefusedRed);
    Seconds(0.6);
    EXPECT_EQ(cc_->color, kIdleWhite);
    EXPECT_FALSE(car().cruiseControl());
}

TEST_F(CabControlsTest, SwitchingAnIndicatorOffLeavesCruiseControlRunning) {
    Build();
    Launch(90.0f);
    buttons_->OnClick("CC");
    // A value set by hand, so that a later drop can only come from cruise control still working on
    // the throttle.
    scheme_->throttle = 0.9f;
    buttons_->OnClick("LeftIndicator");
    buttons_->OnClick("LeftIndicator");
    // Brings the truck back to 90 km/h before the wait, so the throttle is judged from a known
    // speed.
    Launch(90.0f);
    Seconds(3.1);
    EXPECT_LT(scheme_->throttle, 0.9f) << "the keeper still trims the throttle";
}

TEST_F(CabControlsTest, StartStopRefusesAWreckedOrEmptyTruck) {
    Build();
    buttons_->isWreckOrFuelOut = true;
    // Build leaves the engine running, so the first press stops it. The second is a start and is
    // refused while the flag is set; the third succeeds once it is cleared.
    buttons_->OnClick("StartStop");
    EXPECT_FALSE(car().engineRunning()) << "a running engine may always be stopped";
    buttons_->OnClick("StartStop");
    EXPECT_FALSE(car().engineRunning());
    buttons_->isWreckOrFuelOut = false;
    buttons_->OnClick("StartStop");
    EXPECT_TRUE(car().engineRunning());
}

TEST_F(CabControlsTest, GearDownFromFirstEngagesReverseAndNotFurther) {
    Build();
    ASSERT_EQ(car().currentGear(), 0);
    buttons_->OnClick("GearDown");
    // The change of gear takes time, so direction and lamp are read after a second of frames.
    Seconds(1);
    EXPECT_EQ(car().direction(), -1);
    EXPECT_TRUE(LampOn("Reverse"));
    EXPECT_TRUE(truck_->Find("Sounds/Reverse")->activeSelf());
    buttons_->OnClick("GearDown");
    Seconds(1);
    EXPECT_EQ(car().direction(), -1);
    EXPECT_EQ(car().currentGear(), 0);
    buttons_->OnClick("GearUp");
    Seconds(1);
    EXPECT_FALSE(LampOn("Reverse"));
    EXPECT_FALSE(truck_->Find("Sounds/Reverse")->activeSelf());
}

TEST_F(CabControlsTest, TheTowButtonOpensTheRescueWindow) {
    Build();
    buttons_->OnClick("Tow");
    EXPECT_EQ(rescue_->windowsOpened, 1);
    // An unknown button name does nothing; in particular it opens no second window.
    buttons_->OnClick("NoSuchButton");
    EXPECT_EQ(rescue_->windowsOpened, 1);
}

}  // namespace
}  // namespace lh::test
