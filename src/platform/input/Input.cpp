#include "platform/input/Input.h"

#include <algorithm>

namespace lh {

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

float Input::GetAxis(std::string_view name) const {
    for (const Named& axis : axes_) {
        if (axis.name == name) return axis.value;
    }
    return 0.0f;
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
    keysDown_.clear();
    keysUp_.clear();
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void Input::PressFinger(int fingerId, glm::vec2 position) {
    if (Touch* touch = FindTouch(fingerId)) {
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        return;
    }
    touches_.push_back(Touch{fingerId, position, {0.0f, 0.0f}, TouchPhase::Began});
}

void Input::MoveFinger(int fingerId, glm::vec2 position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch) return;
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A finger that came down this frame stays "began" so the press is not missed.
    if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
}

void Input::LiftFinger(int fingerId, glm::vec2 position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch) return;
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
}

void Input::SetKey(std::string_view name, bool down) {
    const bool held = keysHeld_.contains(name);
    if (down && !held) {
        keysHeld_.emplace(name);
        keysDown_.emplace(name);
    } else if (!down && held) {
        keysHeld_.erase(keysHeld_.find(name));
        keysUp_.emplace(name);
    }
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

void Input::SetButton(std::string_view name, bool down) {
    if (down) {
        buttonsHeld_.emplace(name);
    } else if (auto held = buttonsHeld_.find(name); held != buttonsHeld_.end()) {
        buttonsHeld_.erase(held);
    }
}

void Input::ReleaseAll() {
    for (Touch& touch : touches_)
        touch.phase = TouchPhase::Canceled;
    for (const std::string& key : keysHeld_)
        keysUp_.insert(key);
    keysHeld_.clear();
    buttonsHeld_.clear();
    for (Named& axis : axes_)
        axis.value = 0.0f;
}

}  // namespace lh
