// Keyboard, mouse, touch screen and the desktop tilt, from synthetic SDL events.
#include "SdlFixture.h"
#include "platform/window/GameConsole.h"

namespace lh::test {
namespace {

TEST_F(SdlInputTest, KeysGoByTheirSdlNamesAndRepeatsAreNoNewPresses) {
    Frame();
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    EXPECT_TRUE(input_.GetKeyDown("Left Shift"));
    Frame();
    // With the repeat flag set, the key stays held but gives no second down edge.
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT, 1));
    EXPECT_FALSE(input_.GetKeyDown("Left Shift"));
    EXPECT_TRUE(input_.GetKey("Left Shift"));
    Frame();
    Send(Key(SDL_KEYUP, SDLK_LSHIFT));
    EXPECT_TRUE(input_.GetKeyUp("Left Shift"));
    EXPECT_FALSE(input_.GetKey("Left Shift"));
}

TEST_F(SdlInputTest, LetterAndArrowNames) {
    // The keycode for a lower-case w arrives under the upper-case name, as SDL names its keys.
    Send(Key(SDL_KEYDOWN, SDLK_w));
    Send(Key(SDL_KEYDOWN, SDLK_UP));
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(input_.GetKey("W"));
    EXPECT_TRUE(input_.GetKey("Up"));
    EXPECT_TRUE(input_.GetKey("Space"));
}

TEST_F(SdlInputTest, MouseDragIsAFingerFromTheBottomLeft) {
    engine().screen().SetSize(800, 600);
    Frame();
    Send(MouseMotion(10, 10));
    EXPECT_TRUE(input_.touches().empty()) << "hovering is no touch";

    // SDL counts y down from the top and Input counts it up from the bottom: 600 - 150 = 450.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 150));
    const Touch* mouse = TouchOf(Input::kMouseFinger);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->phase, TouchPhase::Began);
    EXPECT_EQ(mouse->position, glm::vec2(100, 450));

    Frame();
    // Now y is 600 - 100 = 500, so the delta is (130 - 100, 500 - 450); moving up the window gives
    // a positive y.
    Send(MouseMotion(130, 100));
    mouse = TouchOf(Input::kMouseFinger);
    EXPECT_EQ(mouse->phase, TouchPhase::Moved);
    EXPECT_EQ(mouse->position, glm::vec2(130, 500));
    EXPECT_EQ(mouse->deltaPosition, glm::vec2(30, 50));

    Frame();
    EXPECT_EQ(TouchOf(Input::kMouseFinger)->phase, TouchPhase::Stationary);
    Send(MouseButton(SDL_MOUSEBUTTONUP, 130, 100));
    EXPECT_EQ(TouchOf(Input::kMouseFinger)->phase, TouchPhase::Ended);

    Frame();
    EXPECT_FALSE(TouchOf(Input::kMouseFinger));
    // With the button up, motion is hovering again and must not bring the finger back.
    Send(MouseMotion(200, 200));
    EXPECT_FALSE(TouchOf(Input::kMouseFinger));
}

TEST_F(SdlInputTest, OtherMouseButtonsAndTouchScreenMiceAreNoFinger) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    // SDL also makes mouse events out of touches and marks them with this id. Counting them would
    // list one press twice, once as a finger and once as the mouse.
    SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Send(fromTouch);
    EXPECT_TRUE(input_.touches().empty());
}

TEST_F(SdlInputTest, WheelNotchesAddUpWithinAFrameAndResetInTheNext) {
    engine().screen().SetSize(800, 600);
    Frame();
    Send(Wheel(1.0f, 100, 150));
    // A fractional notch counts in full: 1.0 + 0.5 = 1.5.
    Send(Wheel(0.5f, 120, 150));
    EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 1.5f);
    EXPECT_EQ(input_.mouseScrollPosition(), glm::vec2(120, 450)) << "the last turn's pointer";
    EXPECT_TRUE(input_.touches().empty()) << "a wheel is no touch";

    Frame();
    EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 0.0f);

    // A desktop with natural scrolling reports the hand's direction reversed.
    Send(Wheel(-2.0f, 0, 0, SDL_MOUSEWHEEL_FLIPPED));
    // The flipped flag reverses the sign, so -2 reads as 2.
    EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 2.0f);

    SDL_Event fromTouch = Wheel(3.0f, 0, 0);
    fromTouch.wheel.which = SDL_TOUCH_MOUSEID;
    Frame();
    Send(fromTouch);
    EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 0.0f) << "a touch screen scrolls by fingers";
}

// The open console covers the top 40% of an 800 x 600 screen: window rows 0 to 240.
TEST_F(SdlInputTest, PressesOnTheOpenConsoleNeverReachTheGame) {
    engine().screen().SetSize(800, 600);
    // The shield holds a reference to this local, so pointer events may only be sent while the
    // test body runs.
    GameConsole console;
    sdl().SetPointerShield(
        [&console](glm::vec2 point) { return console.Covers(point, glm::vec2(800, 600)); });
    struct Case {
        const char* what;
        bool open;
        // In pixels from the top; 236 and 244 lie just on either side of the console's edge at
        // 240.
        int windowY;
        bool reachesGame;
    };
    const Case cases[] = {
        {"on the open console", true, 100, false},
        {"near its bottom edge", true, 236, false},
        {"just below it", true, 244, true},
        {"where it would be, closed", false, 100, true},
    };
    for (const Case& c : cases) {
        console.SetOpen(c.open);
        // Lets the Ended touches of the previous case leave the list, where they would spoil the
        // counts below.
        Frame();
        Frame();
        Send(MouseButton(SDL_MOUSEBUTTONDOWN, 400, c.windowY));
        // The same point as the mouse press: 0.5 of 800 is 400, and the row is divided by the
        // height. One mouse and one finger make the two touches expected below.
        Send(Finger(SDL_FINGERDOWN, 5, 0.5f, static_cast<float>(c.windowY) / 600.0f));
        Send(Wheel(1.0f, 400, c.windowY));
        EXPECT_EQ(input_.touches().size(), c.reachesGame ? 2u : 0u) << c.what;
        EXPECT_EQ(input_.mouseScrollDelta(), c.reachesGame ? 1.0f : 0.0f) << c.what;
        Frame();
        Send(MouseButton(SDL_MOUSEBUTTONUP, 400, c.windowY));
        Send(Finger(SDL_FINGERUP, 5, 0.5f, static_cast<float>(c.windowY) / 600.0f));
        // Lifted touches stay listed as Ended for this frame, so the count is still two where the
        // presses got through.
        EXPECT_EQ(input_.touches().size(), c.reachesGame ? 2u : 0u)
            << c.what << ": a shielded press lifts without a trace";
    }
}

TEST_F(SdlInputTest, AFingerDownBeforeTheConsoleOpenedStillLifts) {
    engine().screen().SetSize(800, 600);
    GameConsole console;
    sdl().SetPointerShield(
        [&console](glm::vec2 point) { return console.Covers(point, glm::vec2(800, 600)); });
    Frame();
    // Row 540, well below the console.
    Send(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.9f));
    console.SetOpen(true);
    Frame();
    // Row 60, under the console. The shield decides at the press only, so a finger the game
    // already knows is still followed there.
    Send(Finger(SDL_FINGERMOTION, 9, 0.5f, 0.1f));
    Frame();
    Send(Finger(SDL_FINGERUP, 9, 0.5f, 0.1f));
    ASSERT_TRUE(TouchOf(0));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    // The lift's own point: 0.5 * 800 = 400 and 600 - 60 = 540.
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(400, 540));
}

TEST_F(SdlInputTest, TouchFingersScaleToTheScreenAndGetSmallIds) {
    engine().screen().SetSize(1000, 500);
    Frame();
    // SDL's large finger ids become small ones in order of arrival: this finger gets 0 and the
    // next gets 1.
    Send(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.2f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    const Touch* first = TouchOf(0);
    const Touch* second = TouchOf(1);
    ASSERT_TRUE(first && second);
    // (0.25 * 1000, (1 - 0.2) * 500).
    EXPECT_EQ(first->position, glm::vec2(250, 400));
    EXPECT_EQ(second->position, glm::vec2(500, 250));

    Frame();
    Send(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
    EXPECT_NEAR(TouchOf(1)->position.x, 600.0f, 1e-3f);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Stationary);

    Send(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.2f));
    // Id 0 is still listed as Ended and id 1 is held, so the new finger gets 2. After the next
    // frame 0 is free again.
    Send(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Began) << "an id the game still sees is not reused";

    Frame();
    Send(Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began) << "a free id is reused";
}

TEST_F(SdlInputTest, MouseReportedAsTouchIsIgnored) {
    // SDL can also report the mouse as a touch device. The mouse's own events already make a
    // finger, so this one would be a duplicate.
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(input_.touches().empty());
}

TEST_F(SdlInputTest, FocusLossReleasesEverythingAndForgetsHeldPointers) {
    Frame();
    Send(Key(SDL_KEYDOWN, SDLK_w));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    Send(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    sdl().OnFocusLost();
    EXPECT_FALSE(input_.GetKey("W"));
    EXPECT_TRUE(input_.GetKeyUp("W"));
    for (const Touch& touch : input_.touches()) {
        EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    }

    Frame();
    EXPECT_TRUE(input_.touches().empty());
    // Neither pointer was ever lifted as far as SDL is concerned, so late motion like this can
    // follow. The backend has to have forgotten both.
    Send(MouseMotion(50, 50));
    Send(Finger(SDL_FINGERMOTION, 9, 0.6f, 0.6f));
    EXPECT_TRUE(input_.touches().empty()) << "released pointers stay released";
}

TEST_F(SdlInputTest, LevelDeviceWithoutTilt) {
    Frame();
    EXPECT_EQ(input_.acceleration(), glm::vec3(0, 0, -1));
}

TEST_F(SdlInputTest, TiltKeysLeanTheDeviceOverAndBack) {
    Frame();
    Send(Key(SDL_KEYDOWN, SDLK_e));
    // 18 frames of 1/60 s are 0.3 s, the time from level to full tilt.
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, TiltEaser::kMaximumTilt, 1e-4f);
    EXPECT_EQ(input_.acceleration().z, -1.0f);

    Send(Key(SDL_KEYUP, SDLK_e));
    // Changing sides runs at the same rate: 0.3 s from full tilt back to level, then 0.3 s more to
    // full tilt the other way.
    Send(Key(SDL_KEYDOWN, SDLK_q));
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, 0.0f, 1e-4f) << "back level after 0.3 s";
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, -TiltEaser::kMaximumTilt, 1e-4f);

    // Q is still down, so the two keys together aim for level, and the way back from full tilt
    // takes another 0.3 s.
    Send(Key(SDL_KEYDOWN, SDLK_e));
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, 0.0f, 1e-4f) << "both keys held cancel out";
}

}  // namespace
}  // namespace lh::test
