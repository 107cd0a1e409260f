/*
 * Drives coroutine sequences for components. Start wraps a sequence in a heap-held record and
 * resumes it at once; later, ResumeDue compares each record's wait with the clock and resumes the
 * innermost coroutine when it is due. Discard marks a record stopped, and the record stays listed
 * until Compact runs at the end of ResumeDue. current_ names the sequence being executed, so that
 * one stopping itself does not destroy its own running frame.
 */
#include "platform/core/SequenceScheduler.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lh {

SequenceScheduler::~SequenceScheduler() = default;

SequenceId SequenceScheduler::Start(const Component& owner, Sequence sequence) {
    if (!sequence.handle()) return 0;
    auto running = std::make_unique<Running>();
    // Ids count from 1, which leaves 0 free to mean that nothing is running.
    running->id = nextId_++;
    running->owner = &owner;
    running->root = std::move(sequence);
    running->state.innermost = running->root.handle();
    running->root.handle().promise().state = &running->state;
    Running& started = *running;
    // Listed before the first resume, so StopAll called from inside that step finds it. The record
    // lives on the heap, so the state pointer held by the promise survives growth of the vector.
    running_.push_back(std::move(running));
    if (Resume(started)) {
        Discard(started);
        return 0;
    }
    return started.id;
}

void SequenceScheduler::Stop(SequenceId id) {
    for (auto& running : running_) {
        if (running->id == id && !running->stopped) Discard(*running);
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& running : running_) {
        if (running->owner == &owner && !running->stopped) Discard(*running);
    }
}

void SequenceScheduler::ResumeDue() {
    // Sequences started during this pass have already run up to their first wait.
    const std::size_t count = running_.size();
    // Resumed code may call Start and reallocate running_, so the loop goes by index.
    for (std::size_t i = 0; i < count; ++i) {
        Running& running = *running_[i];
        if (running.stopped || !IsDue(running)) continue;
        if (Resume(running)) Discard(running);
    }
    Compact();
}

std::size_t SequenceScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; }));
}

bool SequenceScheduler::IsDue(const Running& running) const {
    const SequenceWait& wait = running.state.wait;
    switch (wait.kind) {
        case SequenceWait::Kind::NextFrame:
            return clock_.FrameCount() > wait.afterFrame;
        case SequenceWait::Kind::ScaledSeconds:
            // Time alone is not enough: with afterFrame 10 and until 2.0, the wait is not due at
            // frame 10 even if Time is 2.0, but it is at frame 11.
            return clock_.FrameCount() > wait.afterFrame && clock_.Time() >= wait.until;
        case SequenceWait::Kind::RealSeconds:
            return clock_.FrameCount() > wait.afterFrame && clock_.UnscaledTime() >= wait.until;
        case SequenceWait::Kind::Condition:
            return clock_.FrameCount() > wait.afterFrame && wait.condition();
    }
    return false;
}

bool SequenceScheduler::Resume(Running& running) {
    // A step can call Start, which nests: current_ goes from A to B and must come back to A.
    Running* outer = current_;
    current_ = &running;
    running.state.innermost.resume();
    current_ = outer;

    if (auto failure = running.root.handle().promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            log_.Error(fmt::format("a timed sequence of '{}' failed: {}",
                                   running.owner->gameObject().name(), error.what()));
        } catch (...) {
            log_.Error(
                fmt::format("a timed sequence of '{}' failed", running.owner->gameObject().name()));
        }
        return true;
    }
    // For a sequence that stopped itself, the caller's second Discard frees the frame, as current_
    // no longer points at it.
    return running.state.finished || running.stopped;
}

void SequenceScheduler::Discard(Running& running) {
    running.stopped = true;
    // A sequence that stops itself is still on the stack; its frame goes when it suspends.
    if (current_ != &running) running.root = Sequence();
}

void SequenceScheduler::Compact() {
    std::erase_if(running_, [](const auto& running) { return running->stopped; });
}

}  // namespace lh
