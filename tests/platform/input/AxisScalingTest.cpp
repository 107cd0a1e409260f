/*
 * Table-driven checks of the functions that turn raw 16-bit readings of sticks, triggers, wheels
 * and pedals into values from -1 to 1 or 0 to 1. One parameterised test covers the first three
 * through a function pointer, the other covers pedals, which also need their rest position. The
 * case names become part of the test names, so they have to be unique and free of spaces.
 */
#include <gtest/gtest.h>

#include "platform/input/AxisScaling.h"

namespace lh {
namespace {

struct AxisCase {
    const char* name;
    float (*scale)(int);
    int raw;
    float expected;
};

class AxisScaling : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisScaling, MapsRawReadings) {
    // The tolerance is 1e-3. The wheel's reading of 300 expects 0.0092, well clear of it, so a
    // dead zone there would be noticed.
    EXPECT_NEAR(GetParam().scale(GetParam().raw), GetParam().expected, 1e-3f);
}

// The reading just outside the stick's dead zone.
constexpr int kStickEdge = static_cast<int>(kStickDeadZone * 32767.0f) + 1;

// For the half-way stick case, 18022 / 32767 is 0.55, the middle between 0.1 and 1. The range left
// outside the dead zone is thus stretched over 0 to 1, and the raw fraction is not passed on as it
// is.
INSTANTIATE_TEST_SUITE_P(
    Input, AxisScaling,
    ::testing::Values(AxisCase{"StickCentre", StickValue, 0, 0.0f},
                      AxisCase{"StickJitterInsideDeadZone", StickValue, 3000, 0.0f},
                      AxisCase{"StickJitterInsideDeadZoneLeft", StickValue, -3000, 0.0f},
                      AxisCase{"StickJustOutsideDeadZoneStartsFromZero", StickValue, kStickEdge,
                               0.0f},
                      AxisCase{"StickHalfWayOutsideDeadZone", StickValue, 18022, 0.5f},
                      AxisCase{"StickFullRight", StickValue, 32767, 1.0f},
                      AxisCase{"StickFullLeftIsMinusOneNotBeyond", StickValue, -32768, -1.0f},
                      AxisCase{"TriggerReleased", TriggerValue, 0, 0.0f},
                      AxisCase{"TriggerResting", TriggerValue, 500, 0.0f},
                      AxisCase{"TriggerFull", TriggerValue, 32767, 1.0f},
                      AxisCase{"TriggerNeverNegative", TriggerValue, -32768, 0.0f},
                      AxisCase{"WheelCentreHasNoDeadZone", WheelValue, 300, 300.0f / 32767.0f},
                      AxisCase{"WheelFullLeft", WheelValue, -32768, -1.0f},
                      AxisCase{"WheelFullRight", WheelValue, 32767, 1.0f}),
    [](const auto& test) { return test.param.name; });

struct PedalCase {
    const char* name;
    // The reading of the untouched pedal. Travel is measured from here towards the far end, so the
    // same raw value can mean released for one pedal and fully pressed for another.
    int rest;
    int raw;
    float expected;
};

class PedalScaling : public ::testing::TestWithParam<PedalCase> {};

TEST_P(PedalScaling, PressesAwayFromRest) {
    EXPECT_NEAR(PedalValue(GetParam().raw, GetParam().rest), GetParam().expected, 2e-3f);
}

// Resting at -32768, a reading of 983 is 33751 of 65535 steps, or 0.515, and is expected as 0.5,
// which fits a small zone at rest with the remainder stretched to 1. The noise case, 768 steps or
// 0.012, falls inside that zone. A pedal resting at 0 has half the travel and still reaches 1.
INSTANTIATE_TEST_SUITE_P(Input, PedalScaling,
                         ::testing::Values(PedalCase{"RestingAtTheBottom", -32768, -32768, 0.0f},
                                           PedalCase{"BottomRestPressedFully", -32768, 32767, 1.0f},
                                           PedalCase{"BottomRestPressedHalf", -32768, 983, 0.5f},
                                           PedalCase{"RestingAtTheTop", 32767, 32767, 0.0f},
                                           PedalCase{"TopRestPressedFully", 32767, -32768, 1.0f},
                                           PedalCase{"HalfAxisPedalPressedFully", 0, 32767, 1.0f},
                                           PedalCase{"NoiseAtRestReadsZero", -32768, -32000, 0.0f}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace lh
