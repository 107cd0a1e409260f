#pragma once

namespace lh {

// The weather's wipers as the cab's wiper switch drives them. The cab controls call it on the
// component of "Assets/Weather" that implements it; without one the switch only lights up.
class WiperControl {
  public:
    virtual ~WiperControl() = default;

    // 0 off, 1 slow, 2 fast.
    virtual void SetWiperSpeed(int speed) = 0;
};

}  // namespace lh
