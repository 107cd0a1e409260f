#pragma once

namespace lh {

// Brake pressure that follows the pedal with the lag of an air system: it builds over the
// apply time and bleeds off over the release time, the same at any step length.
class AirBrake {
  public:
    // pedal 0..1; times in seconds.
    float Step(float pedal, float applyTime, float releaseTime, float dt);
    float pressure() const { return pressure_; }

  private:
    float pressure_ = 0.0f;
};

}  // namespace lh
