/*
 * Tests coroutines that a component starts and the engine carries on from frame to frame. The
 * Sequencer's coroutines note their progress in steps, and the tests compare that list after a
 * number of frames of 1/60 s. StartCoroutine runs a sequence at once up to its first wait; later
 * frames resume it until it ends, fails or is stopped. Deactivating or destroying the owner ends
 * its sequences too, and runningCount shows whether any are left.
 */
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;

class Sequencer : public Component {
  public:
    std::vector<std::string> steps;

    Sequence Scaled() {
        steps.push_back("begin");
        co_await WaitForSeconds(0.5);
        steps.push_back("after 0.5 s");
    }
    Sequence Real() {
        co_await WaitForRealSeconds(0.5);
        steps.push_back("after 0.5 real s");
    }
    Sequence Inner() {
        steps.push_back("inner begin");
        co_await NextFrame();
        steps.push_back("inner end");
    }
    Sequence Outer() {
        // Waits for the whole inner sequence, including its wait for a frame, before the next line
        // runs.
        co_await Inner();
        steps.push_back("outer end");
    }
    // Has no end of its own, so it goes on until something outside stops it.
    Sequence Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Sequence StopsItself() {
        steps.push_back("stopping");
        // Stops the sequence that is running this very line. Execution goes on to the next
        // co_await, so the coroutine's state must stay valid until then, and afterwards it must
        // not be resumed.
        StopAllCoroutines();
        co_await NextFrame();
        steps.push_back("never");
    }
    Sequence Fails() {
        // The wait moves the exception into a later frame, so it reaches the engine's frame loop
        // and not the caller of StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("no trailer");
    }
};

class SequenceTest : public CoreTest {
  protected:
    // Base classes are constructed first, so the engine and its world exist when Make runs here.
    Sequencer& sequencer_ = Make("Init").AddComponent<Sequencer>();
};

TEST_F(SequenceTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    sequencer_.StartCoroutine(sequencer_.Scaled());
    sequencer_.StartCoroutine(sequencer_.Real());
    engine().clock().SetTimeScale(0);
    // 60 frames are one second of real time, enough for the real wait of 0.5 s, while no scaled
    // time passes.
    Frames(60);
    EXPECT_THAT(sequencer_.steps, ElementsAre("begin", "after 0.5 real s"));

    engine().clock().SetTimeScale(1);
    // 29 frames are 0.483 s, just short of the wait, and the two below bring it to 0.517 s. Going
    // past frame 30 keeps the test free of rounding at exactly 0.5 s.
    Frames(29);
    EXPECT_EQ(sequencer_.steps.size(), 2u) << "0.5 s of scaled time have not passed yet";
    Frames(2);
    EXPECT_THAT(sequencer_.steps, ElementsAre("begin", "after 0.5 real s", "after 0.5 s"));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
    sequencer_.StartCoroutine(sequencer_.Outer());
    EXPECT_THAT(sequencer_.steps, ElementsAre("inner begin")) << "a sequence starts at once";
    Frames(1);
    // The inner sequence's end and the outer one's continuation fall into the same frame, so
    // nesting costs no extra frame.
    EXPECT_THAT(sequencer_.steps, ElementsAre("inner begin", "inner end", "outer end"));
    EXPECT_EQ(engine().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, DeactivationAndStopsEndSequences) {
    sequencer_.StartCoroutine(sequencer_.Forever());
    Frames(2);
    sequencer_.gameObject().SetActive(false);
    Frames(3);
    sequencer_.gameObject().SetActive(true);
    Frames(3);
    // One tick comes from the start and one from each of the first two frames; the six frames
    // afterwards add none.
    EXPECT_EQ(std::count(sequencer_.steps.begin(), sequencer_.steps.end(), "tick"), 3)
        << "deactivating stops it and reactivating does not restart it";

    const SequenceId id = sequencer_.StartCoroutine(sequencer_.Forever());
    sequencer_.StopCoroutine(id);
    sequencer_.StartCoroutine(sequencer_.StopsItself());
    Frames(2);
    // The Forever stopped by its id added one tick at its start. Another tick, or the "never" of
    // StopsItself, would now stand at the end.
    EXPECT_EQ(sequencer_.steps.back(), "stopping");
    EXPECT_EQ(engine().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, InactiveObjectStartsNothingAndAFailureIsLogged) {
    sequencer_.gameObject().SetActive(false);
    // The id 0 means that nothing was started. Calling Forever() creates the coroutine without
    // running its body, so steps stays empty.
    EXPECT_EQ(sequencer_.StartCoroutine(sequencer_.Forever()), 0u);
    EXPECT_TRUE(sequencer_.steps.empty());

    sequencer_.gameObject().SetActive(true);
    sequencer_.StartCoroutine(sequencer_.Fails());
    Frames(2);
    ASSERT_FALSE(messages_.empty());
    EXPECT_THAT(messages_.back(), ::testing::HasSubstr("no trailer"));
    // A sequence that throws is removed like one that has finished, and the frame loop goes on.
    EXPECT_EQ(engine().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences) {
    sequencer_.StartCoroutine(sequencer_.Forever());
    // The owner is freed at the end of the first frame, so the two frames after it would resume a
    // coroutine whose component no longer exists if it were still running.
    world().Destroy(sequencer_.gameObject());
    Frames(3);
    EXPECT_EQ(engine().sequences().runningCount(), 0u);
}

}  // namespace
}  // namespace lh::test
