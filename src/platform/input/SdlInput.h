#pragma once

#include <SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <utility>

#include "platform/base/Result.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"
#include "platform/input/SdlPads.h"
#include "platform/input/SdlWheel.h"
#include "platform/input/TiltEaser.h"
#include "platform/window/SdlEventListener.h"

namespace lh {

// The player's devices on a real window: keyboard, mouse, touch screen, game controllers and
// steering wheels, translated from the SDL events the window's pump forwards.
//
// Frame order: the app adds SdlInput to the engine *before* the window, so that its
// BeginFrame starts the input's frame before the window's BeginFrame pumps this frame's
// events into OnSdlEvent; otherwise every key press would be cleared before the game saw it.
//
// Desktop tilt: the gamepad's left stick, or the keys "Q" and "E" (which ease the device
// over to about half a g and back), lean the level device left and right.
class SdlInput : public SdlEventListener, public EngineSystem, public Haptics {
  public:
    static constexpr const char* kTiltLeftKey = "Q";
    static constexpr const char* kTiltRightKey = "E";
    static constexpr const char* kMappingFile = "gamecontrollerdb.txt";

    // The screen size, clock, log and content folder come from engine.
    SdlInput(Engine& engine, Input& input);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's game controller support, with SDL's own mapping database and the content
    // folder's gamecontrollerdb.txt when there is one; controllers already plugged in arrive
    // as device events. What failed, if anything: keyboard, mouse and touch work regardless.
    Status Open();

    void BeginFrame() override;
    void OnSdlEvent(const SDL_Event& event) override;
    // Shakes the pad the player last used.
    void Rumble(float low, float high, double seconds) override;
    // For the window when it loses focus: nothing stays held while the player is away.
    void OnFocusLost();
    // Says whether a point on the screen (pixels, origin at the bottom left) lies under
    // something drawn over the game, such as the open console. Presses and wheel turns there
    // are that overlay's and never reach the game; fingers already down carry on, so a held
    // pedal still lets go. None: the game gets every press.
    void SetPointerShield(std::function<bool(glm::vec2)> covers) { shield_ = std::move(covers); }

    bool padConnected() const { return pads_.connected(); }
    bool wheelConnected() const { return wheel_.connected(); }

  private:
    using SdlFinger = std::pair<SDL_TouchID, SDL_FingerID>;

    void OnKey(const SDL_KeyboardEvent& key);
    void OnMouseButton(const SDL_MouseButtonEvent& button);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion);
    void OnMouseWheel(const SDL_MouseWheelEvent& wheel);
    void OnFinger(const SDL_TouchFingerEvent& finger);
    void OnDeviceAdded(const SDL_Event& event);
    // Window coordinates (which differ from pixels on high-density displays) to pixels from
    // the bottom left.
    glm::vec2 MousePixels(Uint32 windowId, int x, int y) const;
    int FreeFingerId() const;
    bool Shielded(glm::vec2 position) const { return shield_ && shield_(position); }

    Engine& engine_;
    Input& input_;
    SdlPads pads_;
    SdlWheel wheel_;
    TiltEaser tilt_;
    std::function<bool(glm::vec2)> shield_;
    bool mouseHeld_ = false;
    std::map<SdlFinger, int> fingers_;  // SDL's large finger ids to small ones for the game
    bool opened_ = false;
};

}  // namespace lh
