/*
 * Checks how the controls of touch, keyboard and gamepad become one set of inputs. MixControls
 * takes throttle, brake, steering and retarder from the driving device alone, then lets cruise
 * control and the retarder override pedals. It also reports when cruise should end. Each case
 * hands over all three devices and a cruise state, and compares the three inputs and that report.
 */
#include <gtest/gtest.h>

#include "vehicle/controls/ControlMix.h"

namespace lh {
namespace {

// Builds one device's state and derives the pressed flags from the pedal amounts, so a case can't
// have a pressed pedal with no amount. Pedals run from 0 to 1; steering may be negative.
DeviceControls Device(float throttle, float brake, float steering, bool retarder = false) {
    DeviceControls controls;
    controls.inputs.throttle = throttle;
    controls.inputs.brake = brake;
    controls.inputs.steering = steering;
    controls.gasPressed = throttle > 0;
    controls.brakePressed = brake > 0;
    controls.retarder = retarder;
    return controls;
}

struct MixCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    InputDevice driving;
    // An empty {} in a case is a device nobody touches.
    DeviceControls touch, keyboard, pad;
    CruiseState cruise;
    // Expected inputs. Under cruise the throttle is the cruise value even with the gas pressed:
    // 0.6, not the pedal's 0.2. The brake still passes through beside it.
    float throttle, brake, steering;
    // Only a request: the mix in which it is raised still uses the cruise throttle, as in the case
    // that expects 0.6 along with true. Ending cruise is left to the caller.
    bool cancelCruise;
};

class ControlMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(ControlMixTest, DrivingDeviceWithCruiseAndRetarder) {
    const MixCase& c = GetParam();
    const MixedControls mixed = MixControls(c.driving, c.touch, c.keyboard, c.pad, c.cruise);
    EXPECT_FLOAT_EQ(mixed.inputs.throttle, c.throttle);
    EXPECT_FLOAT_EQ(mixed.inputs.brake, c.brake);
    EXPECT_FLOAT_EQ(mixed.inputs.steering, c.steering);
    EXPECT_EQ(mixed.cancelCruise, c.cancelCruise);
}

const CruiseState kNoCruise{};
// Well above 40 km/h, so in these cases only a pedal or the retarder can ask for cruise to end.
const CruiseState kCruiseAt80{.on = true, .throttle = 0.6f, .speedKmh = 80};
// Just below 40 km/h, where cruise lets go although no control is touched.
const CruiseState kCruiseAt39{.on = true, .throttle = 0.6f, .speedKmh = 39};

// The first three cases share the touch and keyboard states and change who drives, so a value from
// the wrong device shows. The retarder sets the brake to 0.1 and does not add to it: a full brake
// of 1 also comes out as 0.1. On a device that isn't driving it has no effect, and the keyboard's
// 0.4 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlMixTest,
    ::testing::Values(
        MixCase{"TouchDrives", InputDevice::Touch, Device(0.5f, 0, -0.3f), Device(1, 0, 1),
                Device(0, 1, 0), kNoCruise, 0.5f, 0, -0.3f, false},
        MixCase{"KeyboardDrives", InputDevice::Keyboard, Device(0.5f, 0, -0.3f), Device(1, 0, 1),
                Device(0, 1, 0), kNoCruise, 1, 0, 1, false},
        MixCase{"PadDrives", InputDevice::Gamepad, Device(0.5f, 0, -0.3f), Device(1, 0, 1),
                Device(0, 0.7f, 0.2f), kNoCruise, 0, 0.7f, 0.2f, false},
        MixCase{"CruiseReplacesThePedal",
                InputDevice::Touch,
                Device(0, 0, 0.1f),
                {},
                {},
                kCruiseAt80,
                0.6f,
                0,
                0.1f,
                false},
        MixCase{"GasUnderCruiseCancelsIt",
                InputDevice::Keyboard,
                {},
                Device(0.2f, 0, 0),
                {},
                kCruiseAt80,
                0.6f,
                0,
                0,
                true},
        MixCase{"BrakeUnderCruiseCancelsIt",
                InputDevice::Keyboard,
                {},
                Device(0, 0.3f, 0),
                {},
                kCruiseAt80,
                0.6f,
                0.3f,
                0,
                true},
        MixCase{"RetarderUnderCruiseCancelsIt",
                InputDevice::Gamepad,
                {},
                {},
                Device(0, 0, 0, true),
                kCruiseAt80,
                0.6f,
                0.1f,
                0,
                true},
        MixCase{
            "CruiseBelow40LetsGo", InputDevice::Touch, {}, {}, {}, kCruiseAt39, 0.6f, 0, 0, true},
        MixCase{"RetarderHoldsTheBrakeAtATenth",
                InputDevice::Touch,
                Device(0, 1, 0, true),
                {},
                {},
                kNoCruise,
                0,
                0.1f,
                0,
                false},
        MixCase{"RetarderOnThePad",
                InputDevice::Gamepad,
                {},
                {},
                Device(0, 0, 0, true),
                kNoCruise,
                0,
                0.1f,
                0,
                false},
        MixCase{"OtherDevicesRetarderIsIgnored",
                InputDevice::Keyboard,
                Device(0, 0, 0, true),
                Device(0, 0.4f, 0),
                {},
                kNoCruise,
                0,
                0.4f,
                0,
                false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lh
