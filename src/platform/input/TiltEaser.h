#pragma once

namespace lh {

// A sideways device tilt driven by two keys: holding one leans the device towards its side,
// easing in and out so that steering by tilt feels like turning a phone, not flipping a
// switch. Holding both, or neither, brings it back level.
class TiltEaser {
  public:
    static constexpr float kMaximumTilt = 0.5f;  // in g, about a 30 degree lean
    static constexpr double kEaseSeconds = 0.3;  // from level to full lean

    // direction: -1 leans left, +1 right, 0 goes back level.
    void Update(int direction, double seconds);
    // The sideways acceleration in g, -kMaximumTilt..kMaximumTilt, right positive.
    float value() const;

  private:
    double lean_ = 0.0;  // -1..1 of the way to full lean, before easing
};

}  // namespace lh
