/*
 * Sorts SDL events into pause, quit and resize actions for the engine and passes them on to the
 * registered listeners. Route is the entry: window events update the minimised and focus flags
 * first, so listeners hear of them after the pause state is settled. A captured keyboard diverts
 * key and text events from the list. Listeners are held as plain pointers, so each must be removed
 * before it is destroyed.
 */
#include "platform/window/WindowEventRouter.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/window/SdlEventListener.h"

namespace lh {

void WindowEventRouter::AddListener(SdlEventListener& listener) {
    // Adding a listener twice keeps one entry, so it gets each event once.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void WindowEventRouter::RemoveListener(SdlEventListener& listener) {
    std::erase(listeners_, &listener);
    // Without this, key events would still go to the removed listener.
    if (capture_ == &listener) capture_ = nullptr;
}

void WindowEventRouter::SetKeyboardCapture(SdlEventListener* listener) {
    // The handler runs when capture starts from none; handing it from one listener to another, or
    // releasing it with null, does not run it.
    if (listener && !capture_ && onFocusLost_) onFocusLost_();
    capture_ = listener;
}

namespace {

bool IsKeyboardEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT ||
           type == SDL_TEXTEDITING;
}

}  // namespace

void WindowEventRouter::Route(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        engine_.ApplicationQuit();
        engine_.RequestQuit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window);
    // The capturing listener is called directly, so it gets keys even if it was never added to the
    // list.
    if (capture_ && IsKeyboardEvent(event.type)) {
        capture_->OnSdlEvent(event);
        return;
    }
    // A listener may remove itself while it handles the event.
    const std::vector<SdlEventListener*> listeners = listeners_;
    for (SdlEventListener* listener : listeners) {
        // The key that opens the console is the console's alone.
        if (capture_ && capture_ != listener && IsKeyboardEvent(event.type)) continue;
        listener->OnSdlEvent(event);
    }
}

void WindowEventRouter::OnWindowEvent(const SDL_WindowEvent& event) {
    // Taken before the flags change. With MINIMIZED and then FOCUS_LOST, the first turns paused
    // from false to true and is reported; the second finds it true already and reports nothing.
    const bool wasPaused = paused();
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            if (onFocusLost_) onFocusLost_();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (onResized_) onResized_();
            break;
        default:
            break;
    }
    UpdatePause(wasPaused);
}

void WindowEventRouter::UpdatePause(bool wasPaused) {
    if (paused() != wasPaused) engine_.ApplicationPause(paused());
}

}  // namespace lh
