/*
 * Directs SDL key and text events either to the console or to the focused input field, depending
 * on whether the console is open. Both share SDL's single text input mode: ToggleConsole, Start
 * and Stop switch it, and fieldWantsText_ together with console_.open() keeps one user from
 * turning it off while the other still needs it.
 */
#include "platform/window/SdlTextInput.h"

#include <cmath>
#include <string>

#include "platform/window/WindowEventRouter.h"

namespace lh {

namespace {

// Repeats are ignored, or holding the key down would flip the console open and closed.
bool TogglesConsole(const SDL_KeyboardEvent& key) {
    return key.repeat == 0 && (key.keysym.sym == SDLK_BACKQUOTE || key.keysym.sym == SDLK_F12);
}

bool IsReturn(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

}  // namespace

SdlTextInput::SdlTextInput(WindowEventRouter& router) : router_(router) {}

void SdlTextInput::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Tested before the open check, so the same keys both open and close the console.
            if (TogglesConsole(event.key)) {
                ToggleConsole();
            } else if (console_.open()) {
                ConsoleKey(event.key);
            } else {
                FieldKey(event.key);
            }
            break;
        case SDL_TEXTINPUT:
            if (console_.open()) {
                // The key that opened the console types its own character too.
                std::string text = event.text.text;
                std::erase(text, '`');
                console_.Type(text);
            } else {
                events_.Type(event.text.text);
            }
            break;
        default:
            break;
    }
}

void SdlTextInput::ToggleConsole() {
    console_.Toggle();
    // Must follow Toggle, as the capture depends on the new state: this object while open, nobody
    // once closed.
    router_.SetKeyboardCapture(console_.open() ? this : nullptr);
    if (console_.open()) {
        SDL_StartTextInput();
    } else if (!fieldWantsText_) {
        SDL_StopTextInput();
    }
}

void SdlTextInput::ConsoleKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE:
            console_.Backspace();
            break;
        case SDLK_UP:
            console_.HistoryUp();
            break;
        case SDLK_DOWN:
            console_.HistoryDown();
            break;
        case SDLK_ESCAPE:
            if (key.repeat == 0) ToggleConsole();
            break;
        default:
            if (IsReturn(key.keysym.sym)) console_.Submit();
            break;
    }
}

// A held Backspace goes on deleting, while a held Return submits once.
void SdlTextInput::FieldKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_BACKSPACE) {
        events_.Backspace();
    } else if (IsReturn(key.keysym.sym) && key.repeat == 0) {
        events_.Submit();
    }
}

void SdlTextInput::Start(const Rect& area) {
    fieldWantsText_ = true;
    // SDL measures from the top left; the field's rectangle is from the bottom left.
    int height = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, nullptr, &height);
    // SDL wants the top edge, so y is the window height less the field's upper edge: in a window
    // 600 high, a field at y = 100 and 40 high gives 600 - 140 = 460.
    SDL_Rect rect{static_cast<int>(std::lround(area.min.x)),
                  height - static_cast<int>(std::lround(area.min.y + area.size.y)),
                  static_cast<int>(std::lround(area.size.x)),
                  static_cast<int>(std::lround(area.size.y))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

// With the console open, text input stays on for it; ToggleConsole turns it off on closing, since
// the flag is now false.
void SdlTextInput::Stop() {
    fieldWantsText_ = false;
    if (!console_.open()) SDL_StopTextInput();
}

}  // namespace lh
