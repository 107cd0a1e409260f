#include "platform/core/Clock.h"

#include <algorithm>

namespace lh {

void Clock::BeginFrame(double realDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = std::max(0.0, realDelta);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    fixedTime_ = std::max(fixedTime_, time_ - maximumDeltaTime_);
}

bool Clock::NextFixedStep() {
    // A step is due while simulated time lags the frame's time by at least one step.
    if (fixedDeltaTime_ <= 0 || fixedTime_ + fixedDeltaTime_ > time_ + 1e-9) {
        if (fixedDeltaTime_ <= 0) fixedTime_ = time_;
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    return true;
}

}  // namespace lh
