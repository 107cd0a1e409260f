/*
 * Checks from the outside how Input turns raw presses, moves and lifts into what a game sees frame
 * by frame. Each test feeds an Input through its setters, calls BeginFrame to pass to the next
 * frame, and reads the getters in between. Finger phases run from a table of steps, and the held,
 * down and up edges run one set of bodies over both keys and buttons. Touch deltas, delayed lifts,
 * ReleaseAll and axes have plain tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/input/Input.h"

namespace lh {
namespace {

// Copies the touch out, so the result stays usable after later calls change the list. An empty
// result means that no listed touch has this id.
std::optional<Touch> TouchOf(const Input& input, int fingerId) {
    for (const Touch& touch : input.touches()) {
        if (touch.fingerId == fingerId) return touch;
    }
    return std::nullopt;
}

struct FingerStep {
    enum Kind { Press, Move, Lift, Frame } kind;
    // Ignored by Frame steps; steps written as {S::Press} leave it at the origin.
    glm::vec2 position{0.0f};
};

struct FingerCase {
    // Becomes the end of the test's name, which googletest wants unique and made of letters and
    // digits.
    const char* name;
    std::vector<FingerStep> steps;
    // The finger's phase after every step; none once it is gone.
    std::vector<std::optional<TouchPhase>> phases;
};

class FingerPhases : public ::testing::TestWithParam<FingerCase> {};

TEST_P(FingerPhases, FollowTheFrames) {
    const FingerCase& c = GetParam();
    // Stops the case here on a miscounted table, since the loop would otherwise index phases past
    // its end.
    ASSERT_EQ(c.steps.size(), c.phases.size());
    Input input;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const FingerStep& step = c.steps[i];
        switch (step.kind) {
            case FingerStep::Press:
                input.PressFinger(3, step.position);
                break;
            case FingerStep::Move:
                input.MoveFinger(3, step.position);
                break;
            case FingerStep::Lift:
                input.LiftFinger(3, step.position);
                break;
            case FingerStep::Frame:
                input.BeginFrame();
                break;
        }
        const auto touch = TouchOf(input, 3);
        // Comparing optionals lets a vanished finger and a wrong phase fail in the same check,
        // without dereferencing an empty result.
        const auto phase = touch ? std::optional(touch->phase) : std::nullopt;
        EXPECT_EQ(phase, c.phases[i]) << "after step " << i;
    }
}

using P = TouchPhase;
using S = FingerStep;
// A lift or a new press that comes too early for the game to see waits for a later frame. In the
// double tap, all four events fall in the first frame, which reads Began throughout; the four
// frames after it then play Ended, Began, Ended and no finger.
INSTANTIATE_TEST_SUITE_P(
    Input, FingerPhases,
    ::testing::Values(
        FingerCase{"TapWithinOneFrameShowsBeganThenEnded",
                   {{S::Press}, {S::Lift}, {S::Frame}, {S::Frame}},
                   {P::Began, P::Began, P::Ended, std::nullopt}},
        FingerCase{"DragMovesThenRestsThenEnds",
                   {{S::Press}, {S::Frame}, {S::Move, {5, 5}}, {S::Frame}, {S::Lift}, {S::Frame}},
                   {P::Began, P::Stationary, P::Moved, P::Stationary, P::Ended, std::nullopt}},
        FingerCase{"MoveInTheFrameItBeganStaysBegan",
                   {{S::Press}, {S::Move, {5, 5}}, {S::Frame}},
                   {P::Began, P::Began, P::Stationary}},
        FingerCase{"PressAgainInTheFrameItEndedBeginsNextFrame",
                   {{S::Press}, {S::Frame}, {S::Lift}, {S::Press}, {S::Frame}, {S::Frame}},
                   {P::Began, P::Stationary, P::Ended, P::Ended, P::Began, P::Stationary}},
        FingerCase{
            "DoubleTapWithinOneFrameKeepsItsOrder",
            {{S::Press},
             {S::Lift},
             {S::Press},
             {S::Lift},
             {S::Frame},
             {S::Frame},
             {S::Frame},
             {S::Frame}},
            {P::Began, P::Began, P::Began, P::Began, P::Ended, P::Began, P::Ended, std::nullopt}},
        FingerCase{"MoveOrLiftOfAnUnknownFingerIsIgnored",
                   {{S::Move}, {S::Lift}, {S::Frame}},
                   {std::nullopt, std::nullopt, std::nullopt}}),
    [](const auto& test) { return test.param.name; });

TEST(InputTouch, DeltaIsTheMovementSinceTheLastFrame) {
    Input input;
    input.PressFinger(0, {10, 10});
    input.BeginFrame();
    input.MoveFinger(0, {14, 10});
    input.MoveFinger(0, {20, 13});
    // Counted from (10, 10), where the frame began, over both moves: (20 - 10, 13 - 10). Counting
    // from the previous move would give (6, 3).
    EXPECT_EQ(TouchOf(input, 0)->deltaPosition, glm::vec2(10, 3));
    // A frame without a move clears the delta but keeps the position.
    input.BeginFrame();
    EXPECT_EQ(TouchOf(input, 0)->deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(TouchOf(input, 0)->position, glm::vec2(20, 13));
}

TEST(InputTouch, DeferredLiftArrivesAtItsOwnPosition) {
    Input input;
    input.PressFinger(0, {10, 10});
    // The finger is still in its Began frame, so the lift waits and takes its position with it:
    // (10, 10) now, (30, 10) with a delta of (20, 0) in the next frame.
    input.LiftFinger(0, {30, 10});
    EXPECT_EQ(TouchOf(input, 0)->position, glm::vec2(10, 10));
    input.BeginFrame();
    EXPECT_EQ(TouchOf(input, 0)->position, glm::vec2(30, 10));
    EXPECT_EQ(TouchOf(input, 0)->deltaPosition, glm::vec2(20, 0));
}

TEST(InputTouch, ReleaseAllCancelsFingersAndDropsWhatWasPending) {
    Input input;
    input.PressFinger(0, {1, 1});
    input.BeginFrame();
    // Finger 1 goes down and up in one frame, so its lift is still waiting when ReleaseAll comes.
    // If that lift survived, the list would not be empty after the next BeginFrame.
    input.PressFinger(1, {2, 2});
    input.LiftFinger(1, {2, 2});
    input.ReleaseAll();
    for (const Touch& touch : input.touches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Canceled) << touch.fingerId;
    }
    input.BeginFrame();
    EXPECT_TRUE(input.touches().empty());
}

// Keys and gamepad buttons share their edge rules; each case runs on both.
struct Held {
    const char* name;
    // Member pointers let one test body drive either family of methods, so the signatures of both
    // have to match these.
    void (Input::*set)(std::string_view, bool);
    bool (Input::*held)(std::string_view) const;
    bool (Input::*down)(std::string_view) const;
    bool (Input::*up)(std::string_view) const;
};

class HeldEdges : public ::testing::TestWithParam<Held> {
  protected:
    void Set(bool pressed) { (input_.*GetParam().set)("Space", pressed); }
    // held, went down, went up
    std::tuple<bool, bool, bool> State() const {
        const Held& h = GetParam();
        return {(input_.*h.held)("Space"), (input_.*h.down)("Space"), (input_.*h.up)("Space")};
    }
    Input input_;
};

TEST_P(HeldEdges, EdgesLastOneFrame) {
    Set(true);
    EXPECT_EQ(State(), std::tuple(true, true, false));
    // Starting a frame clears the edges and leaves the held state alone.
    input_.BeginFrame();
    EXPECT_EQ(State(), std::tuple(true, false, false));
    Set(false);
    EXPECT_EQ(State(), std::tuple(false, false, true));
    input_.BeginFrame();
    EXPECT_EQ(State(), std::tuple(false, false, false));
}

TEST_P(HeldEdges, PressAndReleaseInOneFrameShowBothEdges) {
    Set(true);
    // Both edges outlast the release, so a game that looks once per frame still notices a tap this
    // short.
    Set(false);
    EXPECT_EQ(State(), std::tuple(false, true, true));
}

TEST_P(HeldEdges, PressingAHeldOneAgainIsNoNewEdge) {
    Set(true);
    input_.BeginFrame();
    Set(true);
    EXPECT_EQ(State(), std::tuple(true, false, false));
}

TEST_P(HeldEdges, ReleaseAllLetsGoWithAnUpEdge) {
    Set(true);
    input_.BeginFrame();
    // The up edge shows at once, in the same frame, just as after an ordinary release.
    input_.ReleaseAll();
    EXPECT_EQ(State(), std::tuple(false, false, true));
}

INSTANTIATE_TEST_SUITE_P(Input, HeldEdges,
                         ::testing::Values(Held{"Key", &Input::SetKey, &Input::GetKey,
                                                &Input::GetKeyDown, &Input::GetKeyUp},
                                           Held{"Button", &Input::SetButton, &Input::GetButton,
                                                &Input::GetButtonDown, &Input::GetButtonUp}),
                         [](const auto& test) { return test.param.name; });

TEST(InputAxes, ReleaseAllCentresThem) {
    Input input;
    input.SetAxis("leftx", -0.7f);
    EXPECT_EQ(input.GetAxis("leftx"), -0.7f);
    // An axis that was never set reads as centred.
    EXPECT_EQ(input.GetAxis("righty"), 0.0f);
    input.ReleaseAll();
    EXPECT_EQ(input.GetAxis("leftx"), 0.0f);
}

}  // namespace
}  // namespace lh
