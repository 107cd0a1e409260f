/*
 * Records each scripted action as a closure and runs them in order against the Input at the next
 * BeginFrame. Nothing reaches the Input when an action is queued. Rumble takes the other
 * direction: it skips the queue and just overwrites the last request.
 */
#include "platform/input/ScriptedInput.h"

#include <utility>

namespace lh {

void ScriptedInput::KeyDown(std::string name) {
    // The closure owns the name because it runs after this call has returned.
    queued_.emplace_back([name = std::move(name)](Input& input) { input.SetKey(name, true); });
}

void ScriptedInput::KeyUp(std::string name) {
    queued_.emplace_back([name = std::move(name)](Input& input) { input.SetKey(name, false); });
}

void ScriptedInput::FingerDown(int fingerId, glm::vec2 position) {
    queued_.emplace_back([=](Input& input) { input.PressFinger(fingerId, position); });
}

void ScriptedInput::FingerMove(int fingerId, glm::vec2 position) {
    queued_.emplace_back([=](Input& input) { input.MoveFinger(fingerId, position); });
}

void ScriptedInput::FingerUp(int fingerId, glm::vec2 position) {
    queued_.emplace_back([=](Input& input) { input.LiftFinger(fingerId, position); });
}

void ScriptedInput::SetAxis(std::string name, float value) {
    queued_.emplace_back(
        [name = std::move(name), value](Input& input) { input.SetAxis(name, value); });
}

void ScriptedInput::SetButton(std::string name, bool down) {
    queued_.emplace_back(
        [name = std::move(name), down](Input& input) { input.SetButton(name, down); });
}

void ScriptedInput::Scroll(float notches, glm::vec2 position) {
    queued_.emplace_back([=](Input& input) { input.AddMouseScroll(notches, position); });
}

void ScriptedInput::SetTilt(float sideways) {
    queued_.emplace_back([sideways](Input& input) {
        input.SetAcceleration({sideways, 0.0f, -1.0f});
    });
}

void ScriptedInput::BeginFrame() {
    // When joining, the other backend must already have begun the frame; beginning it again here
    // would wipe the presses and scroll that backend wrote.
    if (frames_ == Frames::Starts) input_.BeginFrame();
    for (const auto& action : std::exchange(queued_, {})) {
        action(input_);
    }
}

void ScriptedInput::Rumble(float low, float high, double seconds) {
    lastRumble_ = RumbleRequest{low, high, seconds};
}

}  // namespace lh
