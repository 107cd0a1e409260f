/*
 * Sets up what the SDL input tests share: SDL itself, an Engine, and an SdlInput that writes into
 * input_. Events take one of two paths: Send hands a made-up event straight to the backend, while
 * changes to virtual joysticks pass through SDL's queue and need Frame or Pump. Frame pumps last,
 * so the edges its events cause stay readable until the next Frame.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "support/TempDir.h"

namespace lh::test {

// SDL without a real window or device, an engine over an empty content folder, and the SDL
// backend writing an Input. Virtual joysticks stand in for pads and wheels.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest() : content_("lh-input") {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdlReady_ = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
        EXPECT_TRUE(sdlReady_) << SDL_GetError();
        engine_ = std::make_unique<Engine>(
            EngineConfig{.contentDir = content_.Path(), .seed = 1, .stores = {}});
        // Discards the engine's log output, which would otherwise mix with the test results.
        engine_->log().SetSink([](LogLevel, std::string_view) {});
        sdl_ = std::make_unique<SdlInput>(*engine_, input_);
    }
    ~SdlInputTest() override {
        // The backend was built on the engine, so it goes first, and both go while SDL is still
        // running.
        sdl_.reset();
        engine_.reset();
        if (sdlReady_) SDL_Quit();
    }

    void Write(const std::string& relative, const std::string& text) {
        content_.Write(relative, text);
    }

    // What the window's pump does with SDL's queue.
    void Pump() {
        SDL_Event event;
        // Polling also makes SDL update its joysticks, which is how a change to a virtual device
        // becomes an event.
        while (SDL_PollEvent(&event))
            sdl_->OnSdlEvent(event);
    }
    // One frame of the game: the input starts its frame, then the pump delivers the events.
    void Frame(double seconds = 1.0 / 60.0) {
        engine_->RunFrame(seconds);
        sdl_->BeginFrame();
        Pump();
    }

    void Send(const SDL_Event& event) { sdl_->OnSdlEvent(event); }

    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event{};
        event.key.type = type;
        // Derived from the type, so that the two fields agree.
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = sym;
        return event;
    }
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        // Zeroed, so "which" names an ordinary mouse unless a test sets it to SDL_TOUCH_MOUSEID.
        SDL_Event event{};
        event.button.type = type;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event MouseMotion(int x, int y) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    static SDL_Event Wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = notches;
        // The whole-number field drops fractions: half a notch gives 0 here and 0.5 in preciseY.
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.direction = direction;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    }
    // Takes x and y as fractions of the window from 0 to 1, unlike the mouse builders, which take
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                            SDL_TouchID touch = 7) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // Points into the Input's own list, so look the touch up again after an event or a frame. Null
    // if the finger is not listed.
    const Touch* TouchOf(int fingerId) const {
        for (const Touch& touch : input_.touches()) {
            if (touch.fingerId == fingerId) return &touch;
        }
        return nullptr;
    }

    Engine& engine() { return *engine_; }
    SdlInput& sdl() { return *sdl_; }
    // Declared before sdl_, which writes into it and so has to be destroyed first.
    Input input_;

  private:
    TempDir content_;
    bool sdlReady_ = false;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlInput> sdl_;
};

}  // namespace lh::test
