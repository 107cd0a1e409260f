/*
 * Checks how window events reach the game and how frames are spaced, without opening a window.
 * Hand-made SDL events go through the router, and what comes out is read from three records: the
 * application hooks in log_, the forwarded event types in input_ and the resize count. The pacer
 * tests pass in invented points in time and compare the waits they get back, so nothing depends on
 * the speed of the machine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/window/FramePacer.h"
#include "platform/window/SdlEventListener.h"
#include "platform/window/WindowEventRouter.h"

namespace lh {
namespace {

// Writes down the application hooks in the order they arrive. log has to be set before the first
// hook, since each one writes through it.
class PauseRecorder : public Component {
  public:
    std::vector<std::string>* log = nullptr;

  protected:
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// Keeps only the event type, so window events all look alike here, whatever happened to the
// window.
class Forwarded : public SdlEventListener {
  public:
    void OnSdlEvent(const SDL_Event& event) override { types.push_back(event.type); }
    std::vector<Uint32> types;
};

// SDL gives window events one shared type and puts what happened into window.event, a single byte,
// hence the cast.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class WindowEventsTest : public ::testing::Test {
  protected:
    WindowEventsTest() {
        world().CreateObject("Game").AddComponent<PauseRecorder>().log = &log_;
        engine_.RunFrame(1.0 / 60.0);  // components hear about the application once started
        router_.AddListener(input_);
    }

    World& world() { return engine_.world(); }

    Engine engine_{EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}};
    std::vector<std::string> log_;
    int resizes_ = 0;
    // Declared after engine_ and resizes_, because it is built from the one and its callback
    // changes the other.
    WindowEventRouter router_{engine_, [this] { ++resizes_; }};
    Forwarded input_;
};

// One sequence of window events and the hooks it should cause. PrintTo makes GoogleTest show the
// name instead of the object's raw bytes.
struct PauseCase {
    const char* what;
    std::vector<SDL_WindowEventID> events;
    std::vector<std::string> hooks;

    friend void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.what; }
};

class WindowPauseTest : public WindowEventsTest, public ::testing::WithParamInterface<PauseCase> {};

// Minimising a window often takes its focus too, and the game must not hear two pauses for that.
// Four events in that case still give one pause and one resume.
TEST_P(WindowPauseTest, PausesOncePerChange) {
    for (const SDL_WindowEventID id : GetParam().events)
        router_.Route(WindowEvent(id));
    EXPECT_EQ(log_, GetParam().hooks);
    EXPECT_EQ(input_.types.size(), GetParam().events.size()) << "the input layer sees them too";
}

// The case names become part of the test names, so they have to be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowPauseTest,
    ::testing::Values(
        PauseCase{"minimise_restore",
                  {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                  {"pause", "resume"}},
        PauseCase{"focus",
                  {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                  {"pause", "resume"}},
        PauseCase{"minimised_also_loses_focus",
                  {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_FOCUS_GAINED},
                  {"pause", "resume"}},
        PauseCase{"moving_changes_nothing", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED}, {}}),
    [](const ::testing::TestParamInfo<PauseCase>& param) { return param.param.what; });

TEST_F(WindowEventsTest, ClosingQuitsAndIsNotForwarded) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The hook and the quit request both come from this call; no further frame runs before the
    // checks.
    router_.Route(quit);
    EXPECT_EQ(log_, (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(engine_.quitRequested());
    EXPECT_TRUE(input_.types.empty());
}

TEST_F(WindowEventsTest, LosingFocusIsReportedEachTime) {
    int lost = 0;
    router_.OnFocusLost([&lost] { ++lost; });
    // Minimising isn't counted as a loss of focus, but the loss right after it is, even though the
    // game is already paused. With the later one that makes 2.
    router_.Route(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    router_.Route(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    router_.Route(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    router_.Route(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(lost, 2);
}

TEST_F(WindowEventsTest, ResizesAskForTheNewSizeAndInputGoesToListeners) {
    // A size change goes both ways: to the resize callback and, like other window events, to the
    // listeners.
    router_.Route(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    router_.Route(key);
    EXPECT_EQ(resizes_, 1);
    EXPECT_EQ(input_.types, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_KEYDOWN}));
    router_.RemoveListener(input_);
    // Once the listener is removed the same key no longer reaches it, so the count stays at 2.
    router_.Route(key);
    EXPECT_EQ(input_.types.size(), 2u);
}

// The deadlines are 20 ms apart, counted from the first frame: at 5 the wait is 15 until 20, and
// at 32 it is 8 until 40. A frame at 65 has missed 60 and goes on at once. At 200 the pacer is
// several frames behind, so it counts afresh from there: the next deadline is 220, and at 205 the
// wait is 15.
TEST(FramePacerTest, WaitsOutTheRestOfEachFrame) {
    using namespace std::chrono_literals;
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);  // 20 ms a frame
    const FramePacer::Clock::time_point start{};
    EXPECT_EQ(pacer.WaitAfterFrame(start), 0ms) << "the first frame sets the rhythm";
    EXPECT_EQ(pacer.WaitAfterFrame(start + 5ms), 15ms);
    EXPECT_EQ(pacer.WaitAfterFrame(start + 20ms + 12ms), 8ms) << "deadlines keep the rhythm";
    EXPECT_EQ(pacer.WaitAfterFrame(start + 40ms + 25ms), 0ms) << "a late frame waits nothing";
    EXPECT_EQ(pacer.WaitAfterFrame(start + 200ms), 0ms) << "a stall restarts the rhythm";
    EXPECT_EQ(pacer.WaitAfterFrame(start + 205ms), 15ms);
}

// A rate of 0 means no limit, so it must not be turned into a frame length by division.
TEST(FramePacerTest, ZeroRunsUnpaced) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(0);
    EXPECT_EQ(pacer.WaitAfterFrame(FramePacer::Clock::time_point{}), FramePacer::Clock::duration{});
}

}  // namespace
}  // namespace lh
