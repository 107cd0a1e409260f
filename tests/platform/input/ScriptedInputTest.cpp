/*
 * Checks ScriptedInput, which queues input actions and plays them into an Input when its own
 * BeginFrame runs. The tests queue actions, step a frame and read the Input, to show that the
 * queue keeps its order and is played once. By default the script's BeginFrame also starts the
 * Input's frame; with Frames::Joins it adds to a frame already started elsewhere. It serves as a
 * Haptics too, keeping the last rumble.
 */
#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.h"

namespace lh {
namespace {

class ScriptedInputTest : public ::testing::Test {
  protected:
    Input input_;
    // Has to be declared after input_, because members are built in order and this one takes a
    // reference to it.
    ScriptedInput script_{input_};
};

TEST_F(ScriptedInputTest, ActionsWaitForTheNextFrame) {
    script_.KeyDown("Space");
    script_.FingerDown(0, {100, 200});
    script_.SetAxis("leftx", 0.5f);
    script_.SetButton("a", true);
    script_.SetTilt(0.3f);
    script_.Scroll(1.0f, {40, 50});
    script_.Scroll(1.0f, {40, 50});
    // Until the script's frame starts, the Input still shows its state at rest, with gravity along
    // -z.
    EXPECT_FALSE(input_.GetKey("Space"));
    EXPECT_EQ(input_.mouseScrollDelta(), 0.0f);
    EXPECT_TRUE(input_.touches().empty());
    EXPECT_EQ(input_.GetAxis("leftx"), 0.0f);
    EXPECT_FALSE(input_.GetButton("a"));
    EXPECT_EQ(input_.acceleration(), glm::vec3(0, 0, -1));

    script_.BeginFrame();
    EXPECT_TRUE(input_.GetKeyDown("Space"));
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].position, glm::vec2(100, 200));
    EXPECT_EQ(input_.GetAxis("leftx"), 0.5f);
    EXPECT_TRUE(input_.GetButtonDown("a"));
    // Tilt goes into x alone; z stays at -1, so the vector is not normalised.
    EXPECT_EQ(input_.acceleration(), glm::vec3(0.3f, 0, -1));
    // The two queued turns of 1.0 add up within the frame.
    EXPECT_EQ(input_.mouseScrollDelta(), 2.0f);
    EXPECT_EQ(input_.mouseScrollPosition(), glm::vec2(40, 50));

    script_.BeginFrame();
    EXPECT_EQ(input_.mouseScrollDelta(), 0.0f) << "a turn of the wheel lasts one frame";
}

TEST_F(ScriptedInputTest, ActionsApplyOnceAndInOrder) {
    script_.SetAxis("lefttrigger", 1.0f);
    script_.SetAxis("lefttrigger", 0.25f);
    script_.KeyDown("Up");
    script_.KeyUp("Up");
    script_.BeginFrame();
    EXPECT_EQ(input_.GetAxis("lefttrigger"), 0.25f);
    // Both edges show although the key ends up released, so the queue is replayed action by action
    // and not reduced to its final state.
    EXPECT_TRUE(input_.GetKeyDown("Up"));
    EXPECT_TRUE(input_.GetKeyUp("Up"));
    EXPECT_FALSE(input_.GetKey("Up"));

    script_.BeginFrame();
    EXPECT_FALSE(input_.GetKeyDown("Up")) << "the key is not pressed a second time";
}

TEST_F(ScriptedInputTest, APressQueuedAsOneTapIsSeenDownThenUp) {
    script_.FingerDown(2, {10, 10});
    script_.FingerMove(2, {12, 10});
    script_.FingerUp(2, {12, 10});
    // All three actions are played in this one frame, but the Input holds the lift back until the
    // game has seen the finger begin.
    script_.BeginFrame();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Began);
    script_.BeginFrame();
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Ended);
    script_.BeginFrame();
    EXPECT_TRUE(input_.touches().empty());
}

TEST_F(ScriptedInputTest, HeldStateCarriesOverFrames) {
    script_.KeyDown("W");
    script_.BeginFrame();
    script_.BeginFrame();
    EXPECT_TRUE(input_.GetKey("W"));
    EXPECT_FALSE(input_.GetKeyDown("W"));
}

TEST(ScriptedInputJoining, ActionsJoinTheDevicesFrameWithoutEndingIt) {
    Input input;
    // In this mode the order matters: the Input's frame starts first and the script comes last. A
    // script that started a frame of its own here would wipe the down edge of "Up".
    ScriptedInput script(input, ScriptedInput::Frames::Joins);
    script.KeyDown("F1");
    input.BeginFrame();        // the real devices' backend starts the frame...
    input.SetKey("Up", true);  // ...and its pump delivers what the player did
    script.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown("Up")) << "the player's press survives the script's turn";
    EXPECT_TRUE(input.GetKeyDown("F1"));
}

TEST_F(ScriptedInputTest, RemembersTheLastRumble) {
    EXPECT_FALSE(script_.lastRumble());
    Haptics& haptics = script_;
    // Called through the Haptics interface; the second call replaces the first.
    haptics.Rumble(0.2f, 0.8f, 0.25);
    haptics.Rumble(1.0f, 0.5f, 0.1);
    ASSERT_TRUE(script_.lastRumble());
    EXPECT_EQ(script_.lastRumble()->low, 1.0f);
    EXPECT_EQ(script_.lastRumble()->high, 0.5f);
    EXPECT_EQ(script_.lastRumble()->seconds, 0.1);
}

}  // namespace
}  // namespace lh
