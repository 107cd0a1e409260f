#pragma once

namespace lh {

// Whether the display may dim and sleep on its own timer. A drive can go on for minutes
// without the player touching anything, so the driving scene keeps the screen awake while it
// runs and lets it sleep again when it ends; menus leave the device's own setting alone. The
// window provides it (engine.Get<ScreenSleep>()); headless runs have no screen and none.
class ScreenSleep {
  public:
    virtual ~ScreenSleep() = default;
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool keepAwake() const = 0;
};

}  // namespace lh
