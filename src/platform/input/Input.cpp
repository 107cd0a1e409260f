/*
 * Keeps the per-frame state of touches, keys, buttons, axes and scroll that backends write and the
 * game polls. BeginFrame has to run before a frame's writes, since it drops ended touches and
 * empties the down and up sets. Finger calls all go through Apply, which either changes the touch
 * or puts the event in deferred_ when it would hide a phase from the game. BeginFrame replays
 * those events through Apply, so a quick series of taps can spread over several frames. Keys and
 * buttons share SetHeld and are not deferred.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

namespace lh {

namespace {

// A missing touch counts as up, so callers can pass the result of FindTouch unchecked and
// dereference it once this returns false.
bool IsUp(const Touch* touch) {
    return !touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
}

// Adds to the delta, so several moves in one frame sum up to the whole distance.
void MoveTo(Touch& touch, glm::vec2 position) {
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

}  // namespace

bool Input::GetKey(std::string_view name) const {
    return keysHeld_.contains(name);
}
bool Input::GetKeyDown(std::string_view name) const {
    return keysDown_.contains(name);
}
bool Input::GetKeyUp(std::string_view name) const {
    return keysUp_.contains(name);
}
bool Input::GetButton(std::string_view name) const {
    return buttonsHeld_.contains(name);
}
bool Input::GetButtonDown(std::string_view name) const {
    return buttonsDown_.contains(name);
}
bool Input::GetButtonUp(std::string_view name) const {
    return buttonsUp_.contains(name);
}

// An axis that was never written reads 0, the same as one at rest.
float Input::GetAxis(std::string_view name) const {
    for (const Named& axis : axes_) {
        if (axis.name == name) return axis.value;
    }
    return 0.0f;
}

void Input::BeginFrame() {
    // Must come before the phases are reset, or ended touches would turn stationary and stay in
    // the list.
    std::erase_if(touches_, [](const Touch& touch) { return IsUp(&touch); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
    keysDown_.clear();
    keysUp_.clear();
    buttonsDown_.clear();
    buttonsUp_.clear();
    scrollDelta_ = 0.0f;
    // The list is emptied first because Apply checks it and may add to it again. With two taps in
    // one frame, the first press shows at once and three events wait; the next frame ends the
    // first touch and puts the second press and lift back, and the frame after that begins the
    // second touch.
    for (const FingerEvent& event : std::exchange(deferred_, {})) {
        Apply(event);
    }
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

bool Input::HasDeferred(int fingerId) const {
    return std::ranges::any_of(deferred_,
                               [fingerId](const FingerEvent& e) { return e.fingerId == fingerId; });
}

void Input::PressFinger(int fingerId, glm::vec2 position) {
    Apply({FingerChange::Press, fingerId, position});
}
void Input::MoveFinger(int fingerId, glm::vec2 position) {
    Apply({FingerChange::Move, fingerId, position});
}
void Input::LiftFinger(int fingerId, glm::vec2 position) {
    Apply({FingerChange::Lift, fingerId, position});
}

void Input::Apply(const FingerEvent& event) {
    // Once one event of a finger waits for the next frame, its later ones wait behind it.
    if (HasDeferred(event.fingerId)) {
        deferred_.push_back(event);
        return;
    }
    Touch* touch = FindTouch(event.fingerId);
    switch (event.change) {
        case FingerChange::Press:
            if (!touch) {
                touches_.push_back(
                    Touch{event.fingerId, event.position, {0.0f, 0.0f}, TouchPhase::Began});
            } else if (IsUp(touch)) {
                // The ended touch stays visible this frame; BeginFrame erases it before this press
                // is replayed.
                deferred_.push_back(event);
            } else {
                // A second press of a finger that is already down only moves it, so an id never
                // has two touches.
                Apply({FingerChange::Move, event.fingerId, event.position});
            }
            return;
        case FingerChange::Move:
            if (IsUp(touch)) return;
            MoveTo(*touch, event.position);
            // A finger that came down this frame stays "began" so the press is not missed.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            return;
        case FingerChange::Lift:
            if (IsUp(touch)) return;
            if (touch->phase == TouchPhase::Began) {
                // The lift keeps its position and is applied next frame, when the phase is no
                // longer Began.
                deferred_.push_back(event);
                return;
            }
            MoveTo(*touch, event.position);
            touch->phase = TouchPhase::Ended;
            return;
    }
}

// Only real changes count: pressing a held name or releasing one that is not held does nothing. A
// press and release within one frame leaves the name in both down and up but not in held.
void Input::SetHeld(NameSet& held, NameSet& down, NameSet& up, std::string_view name,
                    bool pressed) {
    const auto found = held.find(name);
    if (pressed && found == held.end()) {
        held.emplace(name);
        down.emplace(name);
    } else if (!pressed && found != held.end()) {
        held.erase(found);
        up.emplace(name);
    }
}

void Input::SetKey(std::string_view name, bool down) {
    SetHeld(keysHeld_, keysDown_, keysUp_, name, down);
}

void Input::SetButton(std::string_view name, bool down) {
    SetHeld(buttonsHeld_, buttonsDown_, buttonsUp_, name, down);
}

void Input::SetAxis(std::string_view name, float value) {
    for (Named& axis : axes_) {
        if (axis.name == name) {
            axis.value = value;
            return;
        }
    }
    axes_.push_back(Named{std::string(name), value});
}

void Input::AddMouseScroll(float notches, glm::vec2 position) {
    scrollDelta_ += notches;
    scrollPosition_ = position;
}

void Input::ReleaseAll() {
    // A waiting press would otherwise start a touch in the next frame, after everything was
    // released.
    deferred_.clear();
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Canceled;
    }
    // A name already in the up set, released and pressed again this frame, is not moved by merge,
    // so the held set still needs clearing.
    keysUp_.merge(keysHeld_);
    keysHeld_.clear();
    buttonsUp_.merge(buttonsHeld_);
    buttonsHeld_.clear();
    for (Named& axis : axes_) {
        axis.value = 0.0f;
    }
    scrollDelta_ = 0.0f;
}

}  // namespace lh
