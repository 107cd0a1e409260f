#pragma once

#include <SDL.h>

#include "platform/ui/TextInputEvents.h"
#include "platform/ui/TextInputRequest.h"
#include "platform/window/GameConsole.h"
#include "platform/window/SdlEventListener.h"

namespace lh {

class WindowEventRouter;

// Typing, from SDL's text and key events: into the in-game console while it is open (the
// backquote key or F12 opens and closes it; Escape closes it), into the focused input field
// (TextInputEvents) otherwise. While the console is open it takes every key, so typing a
// command does not steer the truck.
class SdlTextInput : public SdlEventListener, public TextInputRequest {
  public:
    explicit SdlTextInput(WindowEventRouter& router);

    void OnSdlEvent(const SDL_Event& event) override;
    void Start(const Rect& area) override;
    void Stop() override;

    TextInputEvents& events() { return events_; }
    GameConsole& console() { return console_; }

  private:
    void ToggleConsole();
    void ConsoleKey(const SDL_KeyboardEvent& key);
    void FieldKey(const SDL_KeyboardEvent& key);

    WindowEventRouter& router_;
    TextInputEvents events_;
    GameConsole console_;
    bool fieldWantsText_ = false;
};

}  // namespace lh
