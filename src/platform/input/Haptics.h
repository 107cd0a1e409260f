#pragma once

namespace lh {

// Shakes the player's pad, as on a collision. The app provides the backend's twin through
// `engine.Provide<Haptics>(...)`; a run without a pad simply feels nothing.
class Haptics {
  public:
    virtual ~Haptics() = default;

    // Strengths 0..1 of the low (heavy) and high (buzzing) frequency motors, for the given
    // time; a new request replaces the running one, and zero strengths stop it.
    virtual void Rumble(float low, float high, double seconds) = 0;
};

}  // namespace lh
