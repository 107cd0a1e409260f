#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace lh::test {

// A headless engine with a canvas on a 1920 x 1080 screen, where canvas units are pixels, an
// event system and an Input the test writes fingers into.
class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        engine_.Provide<Input>(input_);
        ui_ = &engine_.world().CreateObject("UI", nullptr, true);
        ui_->AddComponent<Canvas>();
        events_ = &ui_->AddComponent<EventSystem>();
    }

    // A widget centred at a point of its parent's rectangle, measured from its bottom left.
    GameObject& Widget(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& widget = engine_.world().CreateObject(name, parent ? parent : ui_, true);
        RectTransform& rect = *widget.rectTransform();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return widget;
    }

    // One frame, with the fingers as the writer leaves them.
    void Frame(const std::function<void(Input&)>& write = {}) {
        input_.BeginFrame();
        if (write) write(input_);
        engine_.RunFrame(1.0 / 60.0);
    }
    void Press(glm::vec2 at, int finger = 0) {
        Frame([&](Input& input) { input.PressFinger(finger, at); });
    }
    void Move(glm::vec2 to, int finger = 0) {
        Frame([&](Input& input) { input.MoveFinger(finger, to); });
    }
    void Lift(glm::vec2 at, int finger = 0) {
        Frame([&](Input& input) { input.LiftFinger(finger, at); });
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Lift(at);
    }

    Input input_;
    Engine engine_{EngineConfig{.contentDir = {}, .seed = 1, .stores = {}}};
    GameObject* ui_ = nullptr;
    EventSystem* events_ = nullptr;
};

}  // namespace lh::test
