#pragma once

#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

namespace lh {

class Clock;
class Log;

// Runs the timed sequences of all components: each is resumed once a frame, after Update,
// when what it waits for has come.
class SequenceScheduler {
  public:
    SequenceScheduler(const Clock& clock, const Log& log) : clock_(clock), log_(log) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait; returns 0 if it ended there.
    SequenceId Start(const Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);

    void ResumeDue();
    std::size_t runningCount() const;

  private:
    struct Running {
        SequenceId id;
        const Component* owner;
        Sequence root;
        SequenceState state;
        bool stopped = false;
    };

    bool IsDue(const Running& running) const;
    // Resumes one sequence and reports whether it is over (ended, failed or stopped).
    bool Resume(Running& running);
    void Discard(Running& running);
    void Compact();

    const Clock& clock_;
    const Log& log_;
    std::vector<std::unique_ptr<Running>> running_;
    SequenceId nextId_ = 1;
    Running* current_ = nullptr;  // the sequence executing right now, which cannot be destroyed
};

}  // namespace lh
