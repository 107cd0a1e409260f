#pragma once

#include <SDL.h>

namespace lh {

// Receives the SDL events the window's event pump does not handle itself (input devices,
// text entry). The pump calls it once for each event, on the main thread, at the start of a
// frame.
class SdlEventListener {
  public:
    virtual ~SdlEventListener() = default;
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace lh
