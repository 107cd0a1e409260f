/*
 * Works out how long to sleep after a frame from a running deadline. It reads no clock and does
 * not sleep itself; the caller passes the time in and does the waiting.
 */
#include "platform/window/FramePacer.h"

namespace lh {

// Zero or less turns pacing off. Clearing started_ makes the next frame set a new deadline, since
// the old one was built with another period.
void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 0;
    period_ = targetFrameRate_ > 0
                  ? std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(1.0 / static_cast<double>(targetFrameRate_)))
                  : Clock::duration{};
    started_ = false;
}

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now) {
    if (targetFrameRate_ == 0) return Clock::duration{};
    if (!started_) {
        started_ = true;
        deadline_ = now + period_;
        return Clock::duration{};
    }
    // At 50 frames a second the period is 20 ms. With the deadline at 40 ms, a frame ending at 35
    // waits 5, one ending at 45 waits 0, and both move the deadline to 60; one ending at 60 or
    // later restarts it at a period from now.
    if (now >= deadline_ + period_) {
        deadline_ = now + period_;
        return Clock::duration{};
    }
    const Clock::duration wait = now < deadline_ ? deadline_ - now : Clock::duration{};
    deadline_ += period_;
    return wait;
}

}  // namespace lh
