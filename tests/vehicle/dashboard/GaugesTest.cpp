/*
 * Checks the dashboard against a truck that really runs: needle, labels, clock, fuel and the
 * rescue at runaway speed. Fuel takes two steps: GetValues() adds consumption to totalConsumption,
 * then GetValues2() takes that total off the Fuel/Radial fill, clears it and acts on the level
 * left. The fill is itself the fuel level, so tests set it directly and call GetValues2() to see
 * the reaction. Build() has to come before the dashboard is read or driven.
 */
#include <gtest/gtest.h>

#include "DashFixture.h"
#include "platform/kits/sky/ClockTicks.h"
#include "platform/kits/vehicle/VehicleSettings.h"

namespace lh::test {
namespace {

using GaugesTest = DashTest;

TEST_F(GaugesTest, LabelsAndNeedleFollowTheTruck) {
    Build();
    Ticks(3);
    EXPECT_EQ(DashText("RPM/Speed"), "0");
    EXPECT_EQ(DashText("RPM/Gear"), "D2");
    const float needle = dash_->Find("RPM/Needle")->transform().localEulerAngles().z;
    // The angle falls by one degree for every 70 rpm: at 700 rpm the needle stands at 100 - 10 =
    // 90 degrees.
    EXPECT_NEAR(needle, 100.0f - car().engineRpm() / 70.0f, 0.5f);
    EXPECT_FLOAT_EQ(DashImage("Fuel/Radial").fillAmount, 0.8f) << "loaded from the profile";
}

TEST_F(GaugesTest, TheSlowUpdateComesEverySeventyTicks) {
    Build();
    // Noon plus one hour and 45 minutes is 13:45. Moving the clock leaves the label alone until
    // the next slow update, so the old text must survive 69 ticks and be gone after 71.
    sky_->SetTicks(NoonOfDay(sky_->ticks()) + kTicksPerHour + 45 * kTicksPerMinute);
    const std::string before = DashText("BottomBg/Hour");
    Ticks(69);
    EXPECT_EQ(DashText("BottomBg/Hour"), before) << "not before the 71st tick";
    Ticks(2);
    EXPECT_EQ(DashText("BottomBg/Hour"), "13:45");
}

TEST_F(GaugesTest, AStandingTruckBurnsNothing) {
    Build();
    Ticks(150);
    EXPECT_FLOAT_EQ(DashImage("Fuel/Radial").fillAmount, 0.8f);
}

TEST_F(GaugesTest, TheGaugeDropsByFourFramesOfBurnPerTick) {
    Build();
    inputs_->StopAllCoroutines();  // the test ticks by hand
    // Drops whatever was added before the coroutines stopped, so the total holds just the 60 calls
    // below.
    inputs_->totalConsumption = 0;
    car().SetThrottle(1.0f);
    float burnt = 0;
    for (int tick = 0; tick < 60; ++tick) {
        Frames(4);
        car().SetThrottle(1.0f);
        // Read before GetValues() with no frame in between, so both see the same consumption. One
        // tick stands for four frames, hence the factor.
        burnt += 4.0f * car().fuelConsumption();
        inputs_->GetValues();
    }
    // Without this, a truck that burnt nothing would pass the comparison below with an unmoved
    // gauge.
    ASSERT_GT(burnt, 0.0f) << "at " << car().speed() << " km/h, " << car().engineRpm() << " rpm";
    const float before = DashImage("Fuel/Radial").fillAmount;
    inputs_->GetValues2();
    EXPECT_NEAR(DashImage("Fuel/Radial").fillAmount, before - burnt, 1e-6f);
    EXPECT_FLOAT_EQ(inputs_->totalConsumption, 0.0f);
}

// A fuel level and the reaction expected to it. Both limits are exclusive: 0.3 stays quiet and
// 0.2999 warns, 0.01 still runs and 0.0099 stops the engine.
struct FuelCase {
    float fill;
    bool warns;
    bool stops;
};

TEST_F(GaugesTest, LowFuelWarnsAndAnEmptyTankStopsTheEngine) {
    const FuelCase cases[] = {
        {0.3f, false, false}, {0.2999f, true, false}, {0.01f, true, false}, {0.0099f, true, true}};
    Build();
    for (const FuelCase& c : cases) {
        SCOPED_TRACE(c.fill);
        // These flags outlast a call of GetValues2(), so each case starts with them cleared, the
        // engine running and both messages hidden. Otherwise an earlier case could decide the
        // result.
        inputs_->messageShown = false;
        inputs_->isFuelRunOut = false;
        buttons_->isWreckOrFuelOut = false;
        if (!car().engineRunning()) car().KillOrStartEngine(true);
        dash_->Find("Fuel/Message")->SetActive(false);
        dash_->Find("Fuel/FuelRunOut")->SetActive(false);
        DashImage("Fuel/Radial").SetFillAmount(c.fill);
        inputs_->GetValues2();
        EXPECT_EQ(inputs_->messageShown, c.warns);
        // Below 0.01 the run-out message takes the place of the warning, though messageShown is
        // set all the same.
        EXPECT_EQ(DashActive("Fuel/Message"), c.warns && !c.stops);
        EXPECT_EQ(DashActive("Fuel/FuelRunOut"), c.stops);
        EXPECT_EQ(car().engineRunning(), !c.stops);
        EXPECT_EQ(buttons_->isWreckOrFuelOut, c.stops);
    }
}

TEST_F(GaugesTest, TheWarningHidesAfterTenSecondsAndComesOnlyOnce) {
    Build();
    DashImage("Fuel/Radial").SetFillAmount(0.2f);
    inputs_->GetValues2();
    EXPECT_EQ(DashText("Fuel/Message/Image/Text"), "Low fuel!");
    Seconds(9.8);
    EXPECT_TRUE(DashActive("Fuel/Message"));
    Seconds(0.4);
    EXPECT_FALSE(DashActive("Fuel/Message"));
    DashImage("Fuel/Radial").SetFillAmount(1.0f);
    DashImage("Fuel/Radial").SetFillAmount(0.1f);
    inputs_->GetValues2();
    EXPECT_FALSE(DashActive("Fuel/Message")) << "a refill does not re-arm the warning";
}

TEST_F(GaugesTest, EmptyTankBlocksARestartUntilTheRoadsideRefuel) {
    Build();
    DashImage("Fuel/Radial").SetFillAmount(0.005f);
    inputs_->GetValues2();
    ASSERT_FALSE(car().engineRunning());
    buttons_->OnClick("StartStop");
    EXPECT_FALSE(car().engineRunning()) << "no restart on an empty tank";

    buttons_->GasService(true, 0);
    EXPECT_TRUE(car().engineRunning());
    EXPECT_FLOAT_EQ(DashImage("Fuel/Radial").fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(Prefs::Fuel(), 1.0f);
    EXPECT_FALSE(DashActive("Fuel/FuelRunOut"));
    EXPECT_FALSE(buttons_->isWreckOrFuelOut);

    DashImage("Fuel/Radial").SetFillAmount(0.005f);
    inputs_->GetValues2();
    EXPECT_TRUE(car().engineRunning()) << "the empty-tank stop happens once a scene";
}

TEST_F(GaugesTest, TheRoadsideRefuelOfferChargesFuelAndServiceFee) {
    Build();
    Prefs::SetMoney(2000.0f);
    DashImage("Fuel/Radial").SetFillAmount(0.0f);
    // Filling an empty tank costs 1.0 * 1080 = 1080. With the service fee of 500 that makes 1580,
    // leaving 420 of the 2000.
    buttons_->GasService(false, static_cast<int>((1.0f - 0.0f) * 1080.0f));
    EXPECT_FLOAT_EQ(Prefs::Money(), 2000.0f - 1080.0f - 500.0f);
    EXPECT_FLOAT_EQ(Prefs::MoneySpent(), 1580.0f);
}

TEST_F(GaugesTest, ARunawaySpeedReadingCallsAFreeRescue) {
    Build();
    inputs_->GetValues2();
    EXPECT_TRUE(rescue_->rescues.empty());
    Launch(280.0f);
    inputs_->GetValues2();
    // Comparing the whole list also proves that the rescue was called just once.
    EXPECT_EQ(rescue_->rescues, std::vector<bool>{true});
}

class HiddenDashTest : public DashTest {
  protected:
    HiddenDashTest() {
        // The settings have to be provided before Build() sets up the dashboard, so this happens
        // in the constructor.
        settings_.uiType = UiType::None;
        settings_.speedUnit = SpeedUnit::Mph;
        engine().Provide<VehicleSettings>(settings_);
    }
    VehicleSettings settings_;
};

TEST_F(HiddenDashTest, WithoutAnInterfaceTheDashboardHidesAndBurnsNothing) {
    Build();
    EXPECT_FALSE(dash_->activeSelf());
    EXPECT_EQ(DashText("RPM/Unit"), "MPH");
    car().SetThrottle(1.0f);
    Seconds(8);
    EXPECT_FLOAT_EQ(DashImage("Fuel/Radial").fillAmount, 1.0f) << "the gauge was never loaded";
    EXPECT_FLOAT_EQ(inputs_->totalConsumption, 0.0f);
}

}  // namespace
}  // namespace lh::test
