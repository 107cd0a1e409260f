#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"

namespace lh {

// The headless twin of the device backends: the console (or a test) queues what the player
// does, and it happens at the start of the next frame, in the order queued, so a script drives
// the game the same way on every run. Add it to the engine before anything that reads input.
class ScriptedInput : public EngineSystem, public Haptics {
  public:
    struct RumbleRequest {
        float low = 0.0f;
        float high = 0.0f;
        double seconds = 0.0;
    };

    // Who starts the input's frame: the script on its own (headless), or the real devices'
    // backend, added to the engine before it, with the script's actions joining theirs (a
    // script or the typed console in a window).
    enum class Frames { Starts, Joins };

    explicit ScriptedInput(Input& input, Frames frames = Frames::Starts)
        : input_(input), frames_(frames) {}

    // Keys by SDL key name, as SdlInput reports them ("Up", "Q", "Left Shift").
    void KeyDown(std::string name);
    void KeyUp(std::string name);
    // Positions in screen pixels, origin at the bottom left.
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId, glm::vec2 position);
    void SetAxis(std::string name, float value);
    void SetButton(std::string name, bool down);
    // Turns the mouse wheel by notches (positive away from the player) with the pointer at
    // position; several in one frame add up.
    void Scroll(float notches, glm::vec2 position);
    // Sideways tilt in g; the device otherwise lies level.
    void SetTilt(float sideways);

    // Starts the frame (unless it joins another backend's) and applies everything queued
    // since the last one.
    void BeginFrame() override;

    // Nothing shakes headless; the last request stays readable so a script can check it.
    void Rumble(float low, float high, double seconds) override;
    const std::optional<RumbleRequest>& lastRumble() const { return lastRumble_; }

  private:
    Input& input_;
    Frames frames_;
    std::vector<std::function<void(Input&)>> queued_;
    std::optional<RumbleRequest> lastRumble_;
};

}  // namespace lh
