// Keyboard, mouse, touch screen and the desktop tilt, from synthetic SDL events.
#include "SdlFixture.h"

namespace lh::test {
namespace {

TEST_F(SdlInputTest, KeysGoByTheirSdlNamesAndRepeatsAreNoNewPresses) {
    Frame();
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    EXPECT_TRUE(input_.GetKeyDown("Left Shift"));
    Frame();
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT, 1));
    EXPECT_FALSE(input_.GetKeyDown("Left Shift"));
    EXPECT_TRUE(input_.GetKey("Left Shift"));
    Frame();
    Send(Key(SDL_KEYUP, SDLK_LSHIFT));
    EXPECT_TRUE(input_.GetKeyUp("Left Shift"));
    EXPECT_FALSE(input_.GetKey("Left Shift"));
}

TEST_F(SdlInputTest, LetterAndArrowNames) {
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

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 150));
    const Touch* mouse = TouchOf(Input::kMouseFinger);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->phase, TouchPhase::Began);
    EXPECT_EQ(mouse->position, glm::vec2(100, 450));

    Frame();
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
    Send(MouseMotion(200, 200));
    EXPECT_FALSE(TouchOf(Input::kMouseFinger));
}

TEST_F(SdlInputTest, OtherMouseButtonsAndTouchScreenMiceAreNoFinger) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Send(fromTouch);
    EXPECT_TRUE(input_.touches().empty());
}

TEST_F(SdlInputTest, TouchFingersScaleToTheScreenAndGetSmallIds) {
    engine().screen().SetSize(1000, 500);
    Frame();
    Send(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.2f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    const Touch* first = TouchOf(0);
    const Touch* second = TouchOf(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->position, glm::vec2(250, 400));
    EXPECT_EQ(second->position, glm::vec2(500, 250));

    Frame();
    Send(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
    EXPECT_NEAR(TouchOf(1)->position.x, 600.0f, 1e-3f);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Stationary);

    Send(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.2f));
    Send(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Began) << "an id the game still sees is not reused";

    Frame();
    Send(Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began) << "a free id is reused";
}

TEST_F(SdlInputTest, MouseReportedAsTouchIsIgnored) {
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
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, TiltEaser::kMaximumTilt, 1e-4f);
    EXPECT_EQ(input_.acceleration().z, -1.0f);

    Send(Key(SDL_KEYUP, SDLK_e));
    Send(Key(SDL_KEYDOWN, SDLK_q));
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, 0.0f, 1e-4f) << "back level after 0.3 s";
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, -TiltEaser::kMaximumTilt, 1e-4f);

    Send(Key(SDL_KEYDOWN, SDLK_e));
    for (int i = 0; i < 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(input_.acceleration().x, 0.0f, 1e-4f) << "both keys held cancel out";
}

}  // namespace
}  // namespace lh::test
