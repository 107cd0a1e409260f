/*
 * Turns a scene's wish to stay awake into the window's switch. A request is stored with the scene
 * current at that moment, and Settle then weighs it against time scale and pause, both on the
 * request and at each frame's end.
 */
#include "app/WindowPacing.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/window/ScreenSleep.h"

namespace lh {

WindowPacing::WindowPacing(Engine& engine, ScreenSleep& screen,
                           std::function<void(int)> setTargetFrameRate,
                           std::function<bool()> applicationPaused)
    : engine_(engine),
      screen_(screen),
      setTargetFrameRate_(std::move(setTargetFrameRate)),
      applicationPaused_(std::move(applicationPaused)) {}

void WindowPacing::SetTargetFrameRate(int framesPerSecond) {
    setTargetFrameRate_(framesPerSecond);
}

void WindowPacing::SetKeepAwake(bool keepAwake) {
    asked_ = keepAwake;
    const Scene* scene = engine_.world().currentScene();
    askingScene_ = scene;
    askingSceneName_ = scene ? scene->name() : std::string();
    Settle();
}

void WindowPacing::EndFrame() {
    // The request is dropped, not suspended, so coming back to the scene needs a fresh
    // SetKeepAwake(true).
    if (asked_ && !AskingSceneIsCurrent()) asked_ = false;
    Settle();
}

bool WindowPacing::AskingSceneIsCurrent() const {
    const Scene* scene = engine_.world().currentScene();
    // With no current scene at either moment both pointers are null and the request still counts.
    return scene == askingScene_ && (!scene || scene->name() == askingSceneName_);
}

void WindowPacing::Settle() {
    const bool awake = asked_ && engine_.clock().TimeScale() > 0.0 && !applicationPaused_();
    if (awake != screen_.keepAwake()) screen_.SetKeepAwake(awake);
}

}  // namespace lh
