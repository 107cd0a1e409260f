#pragma once

#include <chrono>

#include "platform/core/EngineSystem.h"

namespace lh {

// Adds up the time the engine spends in the systems placed between its two markers: the
// fixed steps (physics) and the frame ends (drawing and showing the frame) apart. Add
// before(), the systems to time, then after() to the engine, in that order.
class SystemTimer {
  public:
    SystemTimer() : before_(*this), after_(*this) {}
    SystemTimer(const SystemTimer&) = delete;
    SystemTimer& operator=(const SystemTimer&) = delete;

    EngineSystem& before() { return before_; }
    EngineSystem& after() { return after_; }

    // Seconds since the last Reset.
    double fixedSeconds() const { return fixed_; }
    double endSeconds() const { return end_; }
    void Reset() { fixed_ = end_ = 0; }

  private:
    using Clock = std::chrono::steady_clock;

    class Before : public EngineSystem {
      public:
        explicit Before(SystemTimer& timer) : timer_(timer) {}
        void FixedStep(double) override { timer_.fixedStart_ = Clock::now(); }
        void EndFrame() override { timer_.endStart_ = Clock::now(); }

      private:
        SystemTimer& timer_;
    };
    class After : public EngineSystem {
      public:
        explicit After(SystemTimer& timer) : timer_(timer) {}
        void FixedStep(double) override { timer_.fixed_ += Since(timer_.fixedStart_); }
        void EndFrame() override { timer_.end_ += Since(timer_.endStart_); }

      private:
        SystemTimer& timer_;
    };

    static double Since(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    Before before_;
    After after_;
    Clock::time_point fixedStart_{};
    Clock::time_point endStart_{};
    double fixed_ = 0;
    double end_ = 0;
};

}  // namespace lh
