#pragma once

#include <functional>
#include <string>

#include "drive/DisplayPacing.h"
#include "platform/core/EngineSystem.h"

namespace lh {

class Engine;
class Scene;
class ScreenSleep;

// The display wishes of a scene, carried to the window. A scene that keeps the screen awake
// (a drive can go on for minutes without a touch) holds it awake only while it is the current
// scene, the game runs (an in-game pause stops time) and the window has the player's attention
// (not minimised, not behind another window); otherwise the device's own sleep timer rules,
// so menus and pauses let the screen sleep. Add it to the engine as a system: it settles the
// switch at the end of each frame.
class WindowPacing : public DisplayPacing, public EngineSystem {
  public:
    WindowPacing(Engine& engine, ScreenSleep& screen, std::function<void(int)> setTargetFrameRate,
                 std::function<bool()> applicationPaused);

    void SetTargetFrameRate(int framesPerSecond) override;
    void SetKeepAwake(bool keepAwake) override;
    void EndFrame() override;

  private:
    bool AskingSceneIsCurrent() const;
    void Settle();

    Engine& engine_;
    ScreenSleep& screen_;
    std::function<void(int)> setTargetFrameRate_;
    std::function<bool()> applicationPaused_;
    bool asked_ = false;
    // A scene object's address alone could be reused by the next scene; with its name, a
    // mix-up can only be a reload of the same scene, which asks again anyway.
    const Scene* askingScene_ = nullptr;
    std::string askingSceneName_;
};

}  // namespace lh
