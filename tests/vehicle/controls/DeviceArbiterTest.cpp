/*
 * Feeds short sequences of input activity to a DeviceArbiter and checks which device drives after
 * the last frame. Each case gets a new arbiter, so its outcome depends on its own frames alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vehicle/controls/DeviceArbiter.h"

namespace lh {
namespace {

constexpr InputActivity kIdle{};
constexpr InputActivity kTouch{.touch = true};
constexpr InputActivity kKeys{.keyboard = true};
constexpr InputActivity kPad{.gamepad = true};
constexpr InputActivity kTouchAndKeys{.touch = true, .keyboard = true};
constexpr InputActivity kKeysAndPad{.keyboard = true, .gamepad = true};

// The order of the frames matters, because a device takes over when its activity begins, not while
// it merely goes on.
struct ArbiterCase {
    const char* name;
    std::vector<InputActivity> frames;
    InputDevice driving;  // after the last frame
};

class DeviceArbiterTest : public ::testing::TestWithParam<ArbiterCase> {};

TEST_P(DeviceArbiterTest, TheDeviceTakenUpLastDrives) {
    DeviceArbiter arbiter;
    // In {kKeys, kKeysAndPad, kKeys} the keys drive first, the pad takes over in the second frame,
    // and in the third the pad is idle while the keys are still held, so the keyboard drives
    // again.
    for (const InputActivity& frame : GetParam().frames)
        arbiter.Update(frame);
    EXPECT_EQ(arbiter.driving(), GetParam().driving);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceArbiterTest,
    ::testing::Values(
        ArbiterCase{"NothingUsedStaysOnTouch", {kIdle, kIdle}, InputDevice::Touch},
        ArbiterCase{"KeysTakeOver", {kTouch, kKeys}, InputDevice::Keyboard},
        ArbiterCase{
            "KeyPressedWhileFingerHeldWins", {kTouch, kTouchAndKeys}, InputDevice::Keyboard},
        ArbiterCase{"FingerPressedWhileKeyHeldWins", {kKeys, kTouchAndKeys}, InputDevice::Touch},
        ArbiterCase{"LettingGoKeepsTheLastDevice", {kPad, kIdle, kIdle}, InputDevice::Gamepad},
        ArbiterCase{"IdleDriverHandsOverToTheOneStillHeld",
                    {kKeys, kKeysAndPad, kKeys},
                    InputDevice::Keyboard},
        ArbiterCase{"HoldingADeviceDoesNotRetakeIt",
                    {kKeys, kKeysAndPad, kKeysAndPad},
                    InputDevice::Gamepad},
        ArbiterCase{"TakingADeviceUpAgainCounts",
                    {kPad, kKeysAndPad, kKeys, kKeysAndPad},
                    InputDevice::Gamepad}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lh
