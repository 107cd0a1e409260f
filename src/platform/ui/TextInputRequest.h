#pragma once

#include "platform/core/RectTransform.h"

namespace lh {

// How an input field asks the window for typed text: on a phone this brings up the on-screen
// keyboard, on desktop it starts text-input events (SDL_StartTextInput). The window layer
// provides one with engine.Provide<TextInputRequest>(); these defaults do nothing, which is
// all a headless run needs.
class TextInputRequest {
  public:
    virtual ~TextInputRequest() = default;

    // area: where the field lies on the screen, in pixels from the bottom left, so that the
    // keyboard can keep it in view.
    virtual void Start(const Rect& /*area*/) {}
    virtual void Stop() {}
};

}  // namespace lh
