#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace lh {

class Engine;
class SdlEventListener;

// Decides what one SDL event means for the game. Minimising or losing focus pauses the
// application and restoring or regaining focus resumes it (once per change, however many
// events say so); closing quits. Listeners see every event but the close request, window
// events included, so the input layer can release held keys when focus goes. A listener that
// captures the keyboard (the console) hears the keys alone.
class WindowEventRouter {
  public:
    WindowEventRouter(Engine& engine, std::function<void()> onResized)
        : engine_(engine), onResized_(std::move(onResized)) {}

    void AddListener(SdlEventListener& listener);
    void RemoveListener(SdlEventListener& listener);

    void Route(const SDL_Event& event);
    // Called each time the window loses focus, before the listeners hear of it (the input
    // layer lets go of held keys).
    void OnFocusLost(std::function<void()> handler) { onFocusLost_ = std::move(handler); }

    // While set, key and text events go to this listener only (the open console); others
    // first let go of what they held, as when the window loses focus.
    void SetKeyboardCapture(SdlEventListener* listener);
    SdlEventListener* keyboardCapture() const { return capture_; }

    bool paused() const { return minimized_ || !focused_; }

  private:
    void OnWindowEvent(const SDL_WindowEvent& event);
    void UpdatePause(bool wasPaused);

    Engine& engine_;
    std::function<void()> onResized_;
    std::function<void()> onFocusLost_;
    std::vector<SdlEventListener*> listeners_;
    SdlEventListener* capture_ = nullptr;
    bool minimized_ = false;
    bool focused_ = true;
};

}  // namespace lh
