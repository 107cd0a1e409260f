#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/base/Result.h"
#include "platform/core/EngineSystem.h"
#include "platform/window/FramePacer.h"
#include "platform/window/ScreenSleep.h"
#include "platform/window/SdlTextInput.h"
#include "platform/window/WindowEventRouter.h"
#include "platform/window/WindowOptions.h"

namespace lh {

class Engine;
class SdlEventListener;

// The game's window and its OpenGL 3.3 core context. As an engine system it pumps the
// window's events at the start of every frame (WindowEventRouter says what they mean); the
// renderer calls Present at the end of the frame. The engine's screen follows the drawable
// size through every resize. It provides the engine with the screen-sleep switch
// (ScreenSleep), typing for input fields (TextInputEvents, TextInputRequest) and the in-game
// console (GameConsole), which the app runs the submitted lines of.
class SdlWindow : public EngineSystem, public ScreenSleep {
  public:
    // An error when no display can be opened (the game then runs headless) or the driver
    // cannot give an OpenGL 3.3 context. The context is current on return.
    static Result<std::unique_ptr<SdlWindow>> Create(Engine& engine, const WindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void BeginFrame() override;

    void AddListener(SdlEventListener& listener) { router_.AddListener(listener); }
    void RemoveListener(SdlEventListener& listener) { router_.RemoveListener(listener); }
    // Called each time the window loses focus (the input layer releases what was held).
    void OnFocusLost(std::function<void()> handler) { router_.OnFocusLost(std::move(handler)); }

    // Shows the finished frame, then waits out the rest of the frame when the pacer holds
    // the rate.
    void Present();

    void SetFullscreen(bool fullscreen);
    void SetSize(int width, int height);
    // Vsync the driver refuses falls back to the pacer.
    void SetVsync(bool vsync);
    void SetTargetFrameRate(int framesPerSecond);
    // While on, the screen saver and display sleep stay away (a drive without input).
    void SetKeepAwake(bool keepAwake) override;

    bool vsync() const { return vsync_; }
    bool keepAwake() const override { return keepAwake_; }
    GameConsole& console() { return textInput_.console(); }
    bool paused() const { return router_.paused(); }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    SDL_Window* handle() const { return window_; }

  private:
    SdlWindow(Engine& engine, SDL_Window* window, SDL_GLContext context,
              const WindowOptions& options);
    void UpdateDrawableSize();
    bool pacing() const { return !vsync_ || !vsyncGranted_; }

    Engine& engine_;
    SDL_Window* window_;
    SDL_GLContext context_;
    WindowEventRouter router_;
    SdlTextInput textInput_;
    FramePacer pacer_;
    int targetFrameRate_;
    bool vsync_ = false;
    bool vsyncGranted_ = false;
    bool keepAwake_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace lh
