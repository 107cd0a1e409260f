#pragma once

namespace lh {

// What a scene may ask of the display, as the app provides it to the engine
// (src/app/WindowPacing over the window, a no-op twin in headless runs).
class DisplayPacing {
  public:
    virtual ~DisplayPacing() = default;

    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    // While on, the screen saver and display sleep stay away.
    virtual void SetKeepAwake(bool keepAwake) = 0;
};

}  // namespace lh
