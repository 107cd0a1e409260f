#include "platform/input/SdlInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace lh {

SdlInput::SdlInput(Engine& engine, Input& input)
    : engine_(engine), input_(input), pads_(input, engine.log()), wheel_(input, engine.log()) {}

SdlInput::~SdlInput() {
    // The pads and the wheel close their devices afterwards if the subsystem is still up for
    // someone else; otherwise SDL closed them with it.
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Status SdlInput::Open() {
    if (opened_) return {};
    // Starting the subsystem also loads SDL's built-in mapping database (and the mappings in
    // SDL_GAMECONTROLLERCONFIG, for a player's own pad).
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return Error{fmt::format("Game controllers are unavailable: {}", SDL_GetError())};
    }
    opened_ = true;
    const std::filesystem::path mappings = engine_.resources().contentDir() / kMappingFile;
    std::error_code ignored;
    if (std::filesystem::exists(mappings, ignored) &&
        SDL_GameControllerAddMappingsFromFile(mappings.string().c_str()) < 0) {
        return Error{fmt::format("Controller mappings in {} could not be read: {}",
                                 mappings.string(), SDL_GetError())};
    }
    return {};
}

void SdlInput::BeginFrame() {
    input_.BeginFrame();
    // The keys read here went down during the last frame's pump; a tilt that takes a third
    // of a second to lean over does not feel the frame.
    const int direction =
        (input_.GetKey(kTiltRightKey) ? 1 : 0) - (input_.GetKey(kTiltLeftKey) ? 1 : 0);
    tilt_.Update(direction, engine_.clock().UnscaledDeltaTime());
    const float stick = input_.GetAxis("leftx") * TiltEaser::kMaximumTilt;
    const float sideways =
        std::clamp(tilt_.value() + stick, -TiltEaser::kMaximumTilt, TiltEaser::kMaximumTilt);
    input_.SetAcceleration({sideways, 0.0f, -1.0f});
}

void SdlInput::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            OnMouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            OnMouseWheel(event.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
            OnDeviceAdded(event);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_.Remove(event.cdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            wheel_.Remove(event.jdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pads_.OnAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pads_.OnButton(event.cbutton.which, event.cbutton.button,
                           event.cbutton.state == SDL_PRESSED);
            break;
        case SDL_JOYAXISMOTION:
            wheel_.OnAxis(event.jaxis.which, event.jaxis.axis, event.jaxis.value);
            break;
        default:
            break;
    }
}

void SdlInput::OnKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return;
    const char* name = SDL_GetKeyName(key.keysym.sym);
    if (*name == '\0') return;
    input_.SetKey(name, key.state == SDL_PRESSED);
}

void SdlInput::OnMouseButton(const SDL_MouseButtonEvent& button) {
    // A touch screen also reports its fingers as a mouse; they arrive as fingers already.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 position = MousePixels(button.windowID, button.x, button.y);
    if (button.state == SDL_PRESSED && !mouseHeld_) {
        if (Shielded(position)) return;
        mouseHeld_ = true;
        input_.PressFinger(Input::kMouseFinger, position);
    } else if (button.state == SDL_RELEASED && mouseHeld_) {
        mouseHeld_ = false;
        input_.LiftFinger(Input::kMouseFinger, position);
    }
}

void SdlInput::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
    input_.MoveFinger(Input::kMouseFinger, MousePixels(motion.windowID, motion.x, motion.y));
}

void SdlInput::OnMouseWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    // A "natural scrolling" desktop flips the values; the game wants the hand's direction so
    // that turning the wheel away from the player always zooms in.
    const float notches =
        wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    const glm::vec2 position = MousePixels(wheel.windowID, wheel.mouseX, wheel.mouseY);
    if (notches == 0.0f || Shielded(position)) return;
    input_.AddMouseScroll(notches, position);
}

glm::vec2 SdlInput::MousePixels(Uint32 windowId, int x, int y) const {
    const Screen& screen = engine_.screen();
    glm::vec2 scale{1.0f, 1.0f};
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) {
            scale = {static_cast<float>(screen.width()) / static_cast<float>(width),
                     static_cast<float>(screen.height()) / static_cast<float>(height)};
        }
    }
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(screen.height()) - static_cast<float>(y) * scale.y};
}

void SdlInput::OnFinger(const SDL_TouchFingerEvent& finger) {
    // SDL can report the mouse as a touch too; the mouse has its own finger.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const Screen& screen = engine_.screen();
    const glm::vec2 position{finger.x * static_cast<float>(screen.width()),
                             (1.0f - finger.y) * static_cast<float>(screen.height())};
    const SdlFinger key{finger.touchId, finger.fingerId};
    auto known = fingers_.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        if (known == fingers_.end() && Shielded(position)) return;
        if (known == fingers_.end()) known = fingers_.emplace(key, FreeFingerId()).first;
        input_.PressFinger(known->second, position);
        return;
    }
    if (known == fingers_.end()) return;
    if (finger.type == SDL_FINGERMOTION) {
        input_.MoveFinger(known->second, position);
    } else {
        input_.LiftFinger(known->second, position);
        fingers_.erase(known);
    }
}

int SdlInput::FreeFingerId() const {
    // A lifted finger's id stays taken while the game can still see it end.
    const auto taken = [this](int id) {
        return std::ranges::any_of(fingers_, [id](const auto& f) { return f.second == id; }) ||
               std::ranges::any_of(input_.touches(),
                                   [id](const Touch& t) { return t.fingerId == id; });
    };
    int id = 0;
    while (taken(id)) {
        ++id;
    }
    return id;
}

void SdlInput::OnDeviceAdded(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // A joystick that gained a mapping after it was taken for a wheel is a pad now.
        if (const auto id = pads_.Attach(event.cdevice.which)) wheel_.Remove(*id);
    } else if (SDL_IsGameController(event.jdevice.which)) {
        // SDL announces a pad only if its mapping was known when it was plugged in; one from
        // the content folder's file, loaded since, shows here.
        pads_.Attach(event.jdevice.which);
    } else {
        wheel_.Attach(event.jdevice.which);
    }
}

void SdlInput::Rumble(float low, float high, double seconds) {
    pads_.Rumble(low, high, seconds);
}

void SdlInput::OnFocusLost() {
    input_.ReleaseAll();
    mouseHeld_ = false;
    fingers_.clear();
    pads_.ForgetHeld();
}

}  // namespace lh
