/*
 * Checks that a pedal looks pressed while a finger or another device holds it, and returns exactly
 * to its authored look afterwards. The fixture puts one pedal on a canvas with an event system, so
 * finger presses reach it through the UI, while SetHeldElsewhere speaks to the feedback component
 * directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pressable.h"
#include "support/MemoryStores.h"
#include "vehicle/controls/PressFeedback.h"

namespace lh {
namespace {

// Partly transparent, so a return to plain opaque white would not pass as rest.
const Color kRest = Color::FromBytes(255, 255, 255, 200);

class PressFeedbackTest : public ::testing::Test {
  protected:
    PressFeedbackTest() {
        engine().Provide(input_);
        World& world = engine().world();
        GameObject& ui = world.CreateObject("UI", nullptr, true);
        ui.AddComponent<Canvas>();
        ui.AddComponent<EventSystem>();
        GameObject& pedal = world.CreateObject("Gas", &ui, true);
        pedal.rectTransform()->sizeDelta = {150, 300};
        image_ = &pedal.AddComponent<Image>();
        image_->color = kRest;
        pedal.AddComponent<Pressable>();
        feedback_ = &pedal.AddComponent<PressFeedback>();
        Frame();
    }

    Engine& engine() { return profile_.engine; }
    // Input set before the call is seen by the engine's frame; BeginFrame then readies the Input
    // for the next one.
    void Frame() {
        engine().RunFrame(1.0 / 60);
        input_.BeginFrame();
    }
    glm::vec2 Middle() {
        return glm::vec2(engine().screen().width(), engine().screen().height()) * 0.5f;
    }
    bool LooksPressed() const {
        return image_->color.r < kRest.r && feedback_->transform().localScale().x < 1.0f;
    }
    // Compares exactly, without a tolerance, so any drift in colour or scale left by a press fails
    // the test.
    bool LooksAtRest() const {
        return image_->color == kRest && feedback_->transform().localScale() == glm::vec3(1.0f);
    }

    TestProfile profile_;
    Input input_;
    Image* image_ = nullptr;
    PressFeedback* feedback_ = nullptr;
};

TEST_F(PressFeedbackTest, AFingerHoldsThePedalDownUntilItLifts) {
    input_.PressFinger(0, Middle());
    Frame();
    EXPECT_TRUE(LooksPressed());
    Frame();
    EXPECT_TRUE(LooksPressed()) << "still held";
    input_.LiftFinger(0, Middle());
    Frame();
    EXPECT_TRUE(LooksAtRest()) << "exactly as authored again";
}

TEST_F(PressFeedbackTest, AnotherDevicesPedalShowsForTheFramesItIsSaid) {
    // Said once, this lasts for one frame, so a device that keeps the pedal down has to say it
    // again each frame.
    feedback_->SetHeldElsewhere(true);
    Frame();
    EXPECT_TRUE(LooksPressed());
    Frame();
    EXPECT_TRUE(LooksAtRest()) << "unsaid, it lets go";
}

TEST_F(PressFeedbackTest, HidingAHeldPedalPutsItBack) {
    feedback_->SetHeldElsewhere(true);
    Frame();
    feedback_->gameObject().SetActive(false);
    // No frame runs after the pedal is hidden, so the look has to be restored by the deactivation
    // itself.
    EXPECT_TRUE(LooksAtRest());
}

}  // namespace
}  // namespace lh
