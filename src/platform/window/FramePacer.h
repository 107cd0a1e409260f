#pragma once

#include <chrono>

namespace lh {

// Holds the frame rate to a target when nothing else does (vsync off or refused by the
// driver). Deadlines advance by whole frames so that one late frame does not shift the rhythm
// of all the ones after it; a frame more than one period late restarts the rhythm instead of
// racing to catch up.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return targetFrameRate_; }

    // How long to wait after a frame that ended at now; zero when the frame is late or the
    // pacer is off. Call once per frame.
    Clock::duration WaitAfterFrame(Clock::time_point now);

  private:
    int targetFrameRate_ = 0;
    Clock::duration period_{};
    Clock::time_point deadline_{};
    bool started_ = false;
};

}  // namespace lh
