#pragma once

#include <cstdint>

namespace lh {

// The engine's notion of time for one run. Scaled time stands still at time scale 0; unscaled
// ("real") time always runs. Headless runs advance both by a fixed 1/60 s a frame, so a script
// gives the same result on any machine.
class Clock {
  public:
    // Starts a frame that lasted realDelta seconds of real time.
    void BeginFrame(double realDelta);
    void ResetSceneTime() { sceneStart_ = time_; }

    // Fixed steps: the frame loop calls this while a step is due.
    bool NextFixedStep();

    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return unscaledTime_; }
    double TimeSinceLevelLoad() const { return time_ - sceneStart_; }
    double FixedTime() const { return fixedTime_; }
    std::int64_t FrameCount() const { return frameCount_; }

    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Length of a physics step in scaled seconds; 0 stops physics.
    double FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(double step) { fixedDeltaTime_ = step < 0 ? 0 : step; }

    // Upper bound of one frame's scaled time, so a stall (a breakpoint, a slow load) does not
    // make physics catch up with hundreds of steps.
    double MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

  private:
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double sceneStart_ = 0;
    double fixedTime_ = 0;
    double timeScale_ = 1;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 1.0 / 3.0;
    std::int64_t frameCount_ = 0;
};

}  // namespace lh
