/*
 * Checks the signal's timing first as plain arithmetic, then on a signal standing in a running
 * world. The cycle and junction tests ask StateAt about chosen times and need no engine, as the
 * answer depends only on the time and the light's own settings. The lamp test uses the traffic
 * fixture, because there the engine's clock drives the state and the state switches child objects
 * on and off.
 */
#include <gtest/gtest.h>

#include "TrafficFixture.h"
#include "platform/kits/traffic/TrafficLight.h"

namespace lh::test {
namespace {

struct CycleCase {
    double time;
    float offset;
    TrafficLightState state;
};

class TrafficLightCycleTest : public ::testing::TestWithParam<CycleCase> {};

// Green 15 s, amber 3 s, red 20 s: a 38 s cycle; the crossing road's signal 20 s on.
TEST_P(TrafficLightCycleTest, StateFollowsTheCycle) {
    // The durations stay at their defaults; only the offset varies. It is added to the time before
    // wrapping: at 18 s with offset 20 the phase is 38, which wraps to 0 and is green.
    TrafficLight light;
    light.offsetSeconds = GetParam().offset;
    EXPECT_EQ(light.StateAt(GetParam().time), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Cycle, TrafficLightCycleTest,
                         ::testing::Values(CycleCase{0.0, 0, TrafficLightState::Green},
                                           CycleCase{14.9, 0, TrafficLightState::Green},
                                           CycleCase{15.0, 0, TrafficLightState::Amber},
                                           CycleCase{17.9, 0, TrafficLightState::Amber},
                                           CycleCase{18.0, 0, TrafficLightState::Red},
                                           CycleCase{37.9, 0, TrafficLightState::Red},
                                           CycleCase{38.0, 0, TrafficLightState::Green},
                                           CycleCase{0.0, 20, TrafficLightState::Red},
                                           CycleCase{18.0, 20, TrafficLightState::Green},
                                           CycleCase{-1.0, 0, TrafficLightState::Red}));

// The crossing signals never show green at the same time, and each gets its turn.
TEST(TrafficLightJunction, CrossingSignalsNeverShareGreen) {
    TrafficLight road;
    TrafficLight crossing;
    // With the defaults this is 15 + 3 + 2 = 20 s. The road is then green or amber from 0 to 18 s
    // of each cycle and the crossing from 18 to 36 s, leaving both red for the last 2 s.
    crossing.offsetSeconds = road.greenSeconds + road.amberSeconds + 2.0f;
    bool roadGreen = false, crossingGreen = false;
    // 200 s covers five full cycles of 38 s, so each change is met several times.
    for (double t = 0; t < 200; t += 0.1) {
        // Amber counts as well as green, which is stricter than the test's name: neither signal
        // may leave red until the other is back on it.
        const bool a = road.StateAt(t) != TrafficLightState::Red;
        const bool b = crossing.StateAt(t) != TrafficLightState::Red;
        EXPECT_FALSE(a && b) << t;
        roadGreen |= road.StateAt(t) == TrafficLightState::Green;
        crossingGreen |= crossing.StateAt(t) == TrafficLightState::Green;
    }
    EXPECT_TRUE(roadGreen && crossingGreen);
}

class TrafficLightLampTest : public TrafficTest {};

TEST_F(TrafficLightLampTest, OnlyTheLitLampIsActiveAndHoldOverridesTheCycle) {
    GameObject& pole = world().CreateObject("Signal");
    for (const char* lamp : {"Green", "Amber", "Red"})
        world().CreateObject(lamp, &pole);
    TrafficLight& light = pole.AddComponent<TrafficLight>();
    // Joins the names of all active lamps, so comparing with one name also proves that the other
    // two are off.
    const auto lit = [&pole] {
        std::string on;
        for (const char* lamp : {"Green", "Amber", "Red"})
            if (pole.Find(lamp)->activeSelf()) on += lamp;
        return on;
    };
    // No frame has run yet: the right lamp is lit as soon as the component is added to a pole that
    // has its lamps.
    EXPECT_EQ(lit(), "Green");
    Simulate(16.0);
    EXPECT_EQ(lit(), "Amber");
    Simulate(3.0);
    EXPECT_EQ(lit(), "Red");
    light.Hold(TrafficLightState::Green);
    // This takes the clock from 19 s to 59 s, phase 21 of the cycle, where the light would be red
    // if it were not held.
    Simulate(40.0);
    EXPECT_EQ(lit(), "Green");
    EXPECT_TRUE(light.isGreen());
    light.Release();
    // No frame runs after Release, so the state must return to the cycle at once.
    EXPECT_EQ(light.state(), light.StateAt(engine().clock().Time()));
}

}  // namespace
}  // namespace lh::test
