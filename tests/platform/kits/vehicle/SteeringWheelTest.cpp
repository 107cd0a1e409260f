/*
 * Turns an on-screen steering wheel with scripted fingers and reads back its angle and its value.
 * Touches are fed to the scripted input, and a frame is run after them so that the wheel sees the
 * new position. Positive angles are clockwise, the reverse of the angles used to place the finger.
 * The constructor builds the canvas and the wheel and runs one frame, so a test can touch the
 * wheel at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "VehicleFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/kits/vehicle/SteeringWheel.h"
#include "platform/ui/Canvas.h"

namespace lh::test {
namespace {

// A wheel 300 pixels across in the middle of a 1920 x 1080 screen, and a finger to turn it.
class SteeringWheelTest : public VehicleTest {
  protected:
    SteeringWheelTest() : scripted_(input_) {
        engine().AddSystem(scripted_);
        engine().Provide<Input>(input_);
        GameObject& canvas = world().CreateObject("Canvas", nullptr, true);
        canvas.AddComponent<Canvas>();
        GameObject& object = world().CreateObject("Steering Wheel", &canvas, true);
        object.rectTransform()->sizeDelta = {300, 300};
        wheel_ = &object.AddComponent<SteeringWheel>();
        // value() is the angle divided by this maximum, so 90 degrees gives 0.45.
        wheel_->authoredMaximumAngle = 200;
        Frames(1);
    }

    // Where a finger at this angle round the centre (degrees, anticlockwise from the right)
    // and distance touches.
    static glm::vec2 At(float degrees, float radius = 100) {
        const float radians = glm::radians(degrees);
        return kCenter + radius * glm::vec2(std::cos(radians), std::sin(radians));
    }
    // Drags the finger round the centre from one angle to another in small steps.
    void Drag(float from, float to) {
        // Keeps each step under 10 degrees: 0 to -90 takes 90 / 10 + 1 = 10 steps of 9. Two
        // touches far apart would not tell which way round the finger went.
        const int steps = static_cast<int>(std::abs(to - from) / 10) + 1;
        for (int i = 1; i <= steps; ++i) {
            scripted_.FingerMove(
                1, At(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
    }

    static constexpr glm::vec2 kCenter{960, 540};
    // Must stay declared before scripted_, which is constructed from it.
    Input input_;
    ScriptedInput scripted_;
    SteeringWheel* wheel_ = nullptr;
};

TEST_F(SteeringWheelTest, DraggingClockwiseSteersRight) {
    scripted_.FingerDown(1, At(0));
    Frames(1);
    EXPECT_TRUE(wheel_->isHeld());
    Drag(0, -90);
    EXPECT_NEAR(wheel_->angle(), 90, 0.5f);
    EXPECT_NEAR(wheel_->value(), 90.0f / 200, 0.005f);
    const glm::vec3 shown = glm::eulerAngles(wheel_->transform().localRotation());
    EXPECT_NEAR(glm::degrees(shown.z), -90, 0.5f) << "the art turns clockwise with it";
    // The finger goes back 135 degrees, so the wheel passes its centre and ends at 90 - 135 = -45.
    Drag(-90, 45);
    EXPECT_NEAR(wheel_->value(), -45.0f / 200, 0.005f);
}

TEST_F(SteeringWheelTest, StopsAtTheMaximumAngle) {
    scripted_.FingerDown(1, At(90));
    Frames(1);
    // The finger turns 300 degrees clockwise, 100 past the stop. The further 30 below must leave
    // the angle at 200.
    Drag(90, 90 - 300);
    EXPECT_FLOAT_EQ(wheel_->value(), 1.0f);
    Drag(90 - 300, 90 - 330);
    EXPECT_FLOAT_EQ(wheel_->angle(), 200.0f);
}

TEST_F(SteeringWheelTest, LetGoItSpinsBackToTheCentre) {
    scripted_.FingerDown(1, At(0));
    Frames(1);
    Drag(0, -120);
    scripted_.FingerUp(1, At(-120));
    Frames(2);
    EXPECT_FALSE(wheel_->isHeld());
    EXPECT_GT(wheel_->angle(), 0.0f);
    // Time to unwind 120 degrees at the release speed, with a small margin. The exact zero
    // afterwards means the wheel stops at the centre and does not swing past it.
    Simulate(120.0 / wheel_->releaseSpeed + 0.1);
    EXPECT_EQ(wheel_->angle(), 0.0f);
}

TEST_F(SteeringWheelTest, IgnoresFingersThatWentDownElsewhere) {
    // The wheel covers x from 810 to 1110 and y from 390 to 690, so this finger lands outside and
    // must not take hold by sliding in.
    scripted_.FingerDown(2, {100, 100});
    Frames(1);
    scripted_.FingerMove(2, At(-90));
    Frames(1);
    scripted_.FingerMove(2, At(-180));
    Frames(1);
    EXPECT_FALSE(wheel_->isHeld());
    EXPECT_EQ(wheel_->angle(), 0.0f);
}

TEST_F(SteeringWheelTest, TheDeadZoneNeverMakesTheWheelJump) {
    scripted_.FingerDown(1, At(0));
    Frames(1);
    // At 5 pixels from the centre a tiny movement is a huge change of angle. The finger changes
    // sides there, and coming out at 180 must start from a fresh reference, not add the half turn.
    scripted_.FingerMove(1, At(0, 5));
    Frames(1);
    scripted_.FingerMove(1, At(180, 5));
    Frames(1);
    scripted_.FingerMove(1, At(180, 100));
    Frames(1);
    EXPECT_EQ(wheel_->angle(), 0.0f) << "crossing the centre is not a half turn";
}

struct Sensitivity {
    float sensitivity;
    float maximum;
};

class SteeringSettingsTest : public SteeringWheelTest,
                             public ::testing::WithParamInterface<Sensitivity> {};

TEST_P(SteeringSettingsTest, SensitivityNarrowsOrWidensTheTurn) {
    wheel_->ApplySettings(GetParam().sensitivity, 1.5f);
    EXPECT_FLOAT_EQ(wheel_->maximumAngle(), GetParam().maximum);
    EXPECT_FLOAT_EQ(wheel_->screenSizeFactor(), 1.5f);
}

// From a base of 200, a positive sensitivity takes off 200 degrees per unit (0.2 gives 160) and a
// negative one adds 300 per unit (-0.1 gives 230).
INSTANTIATE_TEST_SUITE_P(Settings, SteeringSettingsTest,
                         ::testing::Values(Sensitivity{0.0f, 200}, Sensitivity{0.5f, 100},
                                           Sensitivity{0.2f, 160}, Sensitivity{-0.5f, 350},
                                           Sensitivity{-0.1f, 230}));

}  // namespace
}  // namespace lh::test
