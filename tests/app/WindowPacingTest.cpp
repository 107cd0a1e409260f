/*
 * Drives WindowPacing as a system of a real engine, with a fake screen, a list that records frame
 * rates and a flag that stands for the minimised window. Tests change the scene, time scale or
 * flag, run a frame and read what reached the fake screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/WindowPacing.h"
#include "platform/window/ScreenSleep.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

// Counts every call, even one that repeats the current state, so a needless switch shows up in
// switches().
class FakeScreen : public ScreenSleep {
  public:
    void SetKeepAwake(bool keepAwake) override {
        awake_ = keepAwake;
        ++switches_;
    }
    bool keepAwake() const override { return awake_; }
    int switches() const { return switches_; }

  private:
    bool awake_ = false;
    int switches_ = 0;
};

class WindowPacingTest : public ::testing::Test {
  protected:
    WindowPacingTest() {
        engine().world().ReplaceScene("Main");
        engine().AddSystem(pacing_);
    }
    // The engine must let go of pacing_ while both still exist, since pacing_ is destroyed before
    // profile_.
    ~WindowPacingTest() override { engine().RemoveSystem(pacing_); }

    Engine& engine() { return profile_.engine; }
    void Frame() { engine().RunFrame(1.0 / 60); }

    TestProfile profile_;
    FakeScreen screen_;
    std::vector<int> frameRates_;
    bool minimised_ = false;
    WindowPacing pacing_{engine(), screen_,
                         [this](int framesPerSecond) { frameRates_.push_back(framesPerSecond); },
                         [this] { return minimised_; }};
};

TEST_F(WindowPacingTest, TheDrivingSceneKeepsTheScreenAwakeOnlyWhileItRuns) {
    struct Case {
        const char* what;
        double timeScale;
        bool minimised;
        bool awake;
    };
    // The rows run in order on one wish made before the loop. A time scale of 0.02 still counts as
    // running, only 0 as paused, and the last row shows that the wish outlives a pause and a
    // minimised window.
    const Case cases[] = {
        {"driving", 1.0, false, true},
        {"slowed down for a job's end", 0.02, false, true},
        {"paused in the game's menu", 0.0, false, false},
        {"minimised", 1.0, true, false},
        {"driving again", 1.0, false, true},
    };
    pacing_.SetKeepAwake(true);
    for (const Case& c : cases) {
        engine().clock().SetTimeScale(c.timeScale);
        minimised_ = c.minimised;
        Frame();
        EXPECT_EQ(screen_.keepAwake(), c.awake) << c.what;
    }
}

TEST_F(WindowPacingTest, TheWishEndsWithTheSceneThatMadeIt) {
    pacing_.SetKeepAwake(true);
    EXPECT_TRUE(screen_.keepAwake()) << "at once, not a frame later";
    engine().world().ReplaceScene("Welcome");
    Frame();
    EXPECT_FALSE(screen_.keepAwake()) << "the menus let the screen sleep";
    engine().world().ReplaceScene("Main");
    Frame();
    // Returning to "Main" does not revive the earlier wish.
    EXPECT_FALSE(screen_.keepAwake()) << "a new drive asks again when it starts";
    pacing_.SetKeepAwake(true);
    pacing_.SetKeepAwake(false);
    EXPECT_FALSE(screen_.keepAwake());
}

TEST_F(WindowPacingTest, TheSwitchIsThrownOnlyWhenItChanges) {
    pacing_.SetKeepAwake(true);
    for (int i = 0; i < 5; ++i)
        Frame();
    // One request and five frames make a single call.
    EXPECT_EQ(screen_.switches(), 1);
}

TEST_F(WindowPacingTest, TheFrameRateGoesToTheWindow) {
    pacing_.SetTargetFrameRate(60);
    EXPECT_EQ(frameRates_, std::vector<int>{60});
}

}  // namespace
}  // namespace lh
