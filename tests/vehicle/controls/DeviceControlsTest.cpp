/*
 * Sets raw key, button and axis states on an Input and checks what the keyboard and gamepad
 * readers make of them. Both readers look at the same Input, so each test can show that one
 * device's state does not leak into the other's controls.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "vehicle/controls/DeviceControls.h"

namespace lh {
namespace {

constexpr float kSecond = 1.0f;

TEST(DeviceControlsTest, EachDeviceSeesOnlyItsOwnControls) {
    Input input;
    input.SetKey("Up", true);
    input.SetAxis("lefttrigger", 0.8f);
    input.SetAxis("leftx", -1.0f);
    // Each device has its own mapper, so neither reading can affect the other through it.
    DesktopInputMapper keysMapper, padMapper;
    const DeviceControls keys = KeyboardControls(input, keysMapper, kSecond);
    const DeviceControls pad = GamepadControls(input, padMapper, kSecond);
    // The left trigger at 0.8 must not show up as keyboard brake, nor the stick as keyboard
    // steering.
    EXPECT_FLOAT_EQ(keys.inputs.throttle, 1.0f);
    EXPECT_FLOAT_EQ(keys.inputs.brake, 0.0f);
    EXPECT_FLOAT_EQ(keys.inputs.steering, 0.0f);
    EXPECT_TRUE(keys.gasPressed);
    EXPECT_FLOAT_EQ(pad.inputs.throttle, 0.0f);
    EXPECT_FLOAT_EQ(pad.inputs.brake, 0.8f);
    EXPECT_FLOAT_EQ(pad.inputs.steering, -1.0f);
    EXPECT_TRUE(pad.brakePressed);
}

TEST(DeviceControlsTest, RetarderAndHornFromTheirKeysAndButtons) {
    Input input;
    input.SetKey(kRetarderKey, true);
    input.SetButton(kHornButton, true);
    DesktopInputMapper keysMapper, padMapper;
    const DeviceControls keys = KeyboardControls(input, keysMapper, kSecond);
    const DeviceControls pad = GamepadControls(input, padMapper, kSecond);
    EXPECT_TRUE(keys.retarder);
    EXPECT_FALSE(keys.horn);
    EXPECT_FALSE(pad.retarder);
    EXPECT_TRUE(pad.horn);
}

TEST(DeviceControlsTest, ARestingStickIsNotInUse) {
    Input input;
    // Small readings of 0.05 and 0.02 count as rest, while 0.6 on the same stick counts as use.
    input.SetAxis("leftx", 0.05f);
    input.SetAxis("righttrigger", 0.02f);
    EXPECT_FALSE(GamepadInUse(input));
    input.SetAxis("leftx", 0.6f);
    EXPECT_TRUE(GamepadInUse(input));
    EXPECT_FALSE(KeyboardInUse(input));
    input.SetKey("A", true);
    EXPECT_TRUE(KeyboardInUse(input));
}

}  // namespace
}  // namespace lh
