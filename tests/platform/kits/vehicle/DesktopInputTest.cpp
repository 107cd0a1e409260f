/*
 * Tests desktop controls at two levels. The mapper is first fed key, button and axis states
 * directly, one frame at a time, and its pedal, wheel and gear values are read back. Then the
 * component that uses it sits on a real truck, with the input provided through the engine, to see
 * when its values reach the truck and when they are held back.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/input/Input.h"
#include "platform/kits/vehicle/DesktopInputMapper.h"
#include "platform/kits/vehicle/DesktopVehicleInput.h"
#include "platform/kits/vehicle/VehicleSettings.h"

namespace lh::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DesktopInputMapperTest : public ::testing::Test {
  protected:
    // Maps the current input frame after frame and returns the last result. The mapper remembers
    // its key ramps, so a second call carries on where the first ended.
    VehicleInputs Hold(float seconds) {
        VehicleInputs inputs;
        // The small margin stops float rounding from adding a frame: 0.1 s is six frames, not
        // seven.
        for (float time = 0; time < seconds - 1e-4f; time += kFrame) {
            inputs = mapper_.Map(input_, kFrame);
            input_.BeginFrame();
        }
        return inputs;
    }

    Input input_;
    DesktopInputMapper mapper_;
};

TEST_F(DesktopInputMapperTest, KeysPressThePedalsProgressively) {
    input_.SetKey("Up", true);
    // Pressing ramps at about 3 per second, so 0.1 s gives 0.3. Releasing is quicker, about 5 per
    // second: full throttle falls to 0.5 in 0.1 s.
    EXPECT_NEAR(Hold(0.1f).throttle, 0.3f, 0.02f);
    EXPECT_FLOAT_EQ(Hold(0.5f).throttle, 1.0f);
    input_.SetKey("Up", false);
    EXPECT_NEAR(Hold(0.1f).throttle, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Hold(0.2f).throttle, 0.0f);
    input_.SetKey("S", true);
    EXPECT_FLOAT_EQ(Hold(0.5f).brake, 1.0f);
}

TEST_F(DesktopInputMapperTest, KeysTurnTheWheelAndLetItCentre) {
    input_.SetKey("A", true);
    EXPECT_NEAR(Hold(0.2f).steering, -0.5f, 0.03f);
    // At 2.5 per second, half a second would reach -1.25, so this also checks the limit at full
    // lock.
    EXPECT_FLOAT_EQ(Hold(0.3f).steering, -1.0f);
    input_.SetKey("A", false);
    input_.SetKey("Right", true);
    const float crossing = Hold(0.1f).steering;
    EXPECT_GT(crossing, -1.0f);
    EXPECT_LT(crossing, 0.0f) << "back through the centre, not a jump";
    EXPECT_FLOAT_EQ(Hold(1.0f).steering, 1.0f);
}

struct PadCase {
    const char* name;
    const char* axis;
    float value;
    float throttle;
    float brake;
    float steering;
};

class PadMappingTest : public DesktopInputMapperTest,
                       public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadMappingTest, AnalogueControlsPassStraightThrough) {
    const PadCase& c = GetParam();
    input_.SetAxis(c.axis, c.value);
    // A single call is enough, since analogue values are not ramped as keys are.
    const VehicleInputs inputs = mapper_.Map(input_, kFrame);
    EXPECT_NEAR(inputs.throttle, c.throttle, 1e-5f);
    EXPECT_NEAR(inputs.brake, c.brake, 1e-5f);
    EXPECT_NEAR(inputs.steering, c.steering, 1e-5f);
}

// The stick figures fit a dead zone of 0.12 with the rest stretched to full range: (0.56 - 0.12) /
// 0.88 = 0.5. The wheel axis comes through unscaled, 0.25 in and 0.25 out.
INSTANTIATE_TEST_SUITE_P(
    Pads, PadMappingTest,
    ::testing::Values(PadCase{"RightTriggerGas", "righttrigger", 0.7f, 0.7f, 0, 0},
                      PadCase{"LeftTriggerBrake", "lefttrigger", 0.4f, 0, 0.4f, 0},
                      PadCase{"StickFullLeft", "leftx", -1, 0, 0, -1},
                      PadCase{"StickRestsInItsDeadZone", "leftx", 0.08f, 0, 0, 0},
                      PadCase{"StickHalfRight", "leftx", 0.56f, 0, 0, 0.5f},
                      PadCase{"WheelDevice", "wheel", 0.25f, 0, 0, 0.25f},
                      PadCase{"WheelPedal", "throttle", 0.9f, 0.9f, 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DesktopInputMapperTest, ParkingBrakeAndShiftsAreButtons) {
    input_.SetKey("Space", true);
    input_.SetButton("rightshoulder", true);
    VehicleInputs inputs = mapper_.Map(input_, kFrame);
    EXPECT_EQ(inputs.handbrake, 1.0f);
    EXPECT_EQ(inputs.gearShift, 1);
    // Starts a new frame with the button still held, so only a fresh press may count as a shift.
    input_.BeginFrame();
    EXPECT_EQ(mapper_.Map(input_, kFrame).gearShift, 0) << "one shift per press";
    input_.SetKey("Left Ctrl", true);
    EXPECT_EQ(mapper_.Map(input_, kFrame).gearShift, -1);
}

class DesktopVehicleInputTest : public VehicleTest {
  protected:
    DesktopVehicleInputTest() {
        engine().Provide<Input>(input_);
        Ground();
        truck_ = &Tractor();
        truck_->gameObject().AddComponent<DesktopVehicleInput>();
        // The trigger is held fully down in every test here, so a throttle of 0 can only mean the
        // component kept its hands off.
        input_.SetAxis("righttrigger", 1);
    }

    Input input_;
    CarController* truck_ = nullptr;
};

TEST_F(DesktopVehicleInputTest, DrivesTheTruckWithTheKeyboardScheme) {
    Frames(2);
    EXPECT_EQ(truck_->throttleInput(), 1.0f);
}

TEST_F(DesktopVehicleInputTest, LeavesTheTruckToTheTouchSchemes) {
    VehicleSettings mobile;
    mobile.controllerType = ControllerType::Mobile;
    engine().Provide<VehicleSettings>(mobile);
    Frames(2);
    EXPECT_EQ(truck_->throttleInput(), 0.0f);
}

TEST_F(DesktopVehicleInputTest, LeavesATruckThatTakesNoControlsAlone) {
    truck_->SetAiDriven(true);
    Frames(2);
    EXPECT_EQ(truck_->throttleInput(), 0.0f);
    // The first refusal is lifted before the second is set, so each is tested by itself.
    truck_->SetAiDriven(false);
    truck_->SetCanControl(false);
    Frames(2);
    EXPECT_EQ(truck_->throttleInput(), 0.0f);
}

}  // namespace
}  // namespace lh::test
