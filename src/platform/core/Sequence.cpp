/*
 * Chains nested coroutines through one shared SequenceState, so that a scheduler needs only
 * innermost to know what to resume and wait to know when. Awaiting a sequence moves innermost down
 * to it, and its end moves innermost back to the caller.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Engine.h"

namespace lh {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
    promise_type& promise = done.promise();
    if (promise.caller) {
        promise.state->innermost = promise.caller;
        // Returning the handle resumes the caller directly, without a nested resume call.
        return promise.caller;
    }
    // Only the outermost sequence has no caller; control then returns to whoever resumed it.
    promise.state->finished = true;
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle caller) noexcept {
    promise_type& promise = handle_.promise();
    // The child has not run yet, because it starts suspended, so it has its state before its first
    // wait needs one.
    promise.state = caller.promise().state;
    promise.caller = caller;
    promise.state->innermost = handle_;
    return handle_;
}

void Sequence::await_resume() {
    // Rethrows in the awaiting coroutine, so an exception climbs one nesting level at a time.
    if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

namespace {
void SetWait(Sequence::Handle handle, SequenceWait::Kind kind, double until = 0,
             std::function<bool()> condition = {}) {
    SequenceWait& wait = handle.promise().state->wait;
    wait.kind = kind;
    wait.until = until;
    wait.afterFrame = Engine::Current().clock().FrameCount();
    wait.condition = std::move(condition);
}
}  // namespace

void WaitForSeconds::await_suspend(Sequence::Handle handle) const {
    // Stored as an absolute time: 0.5 seconds awaited at time 10 ends at 10.5.
    SetWait(handle, SequenceWait::Kind::ScaledSeconds, Engine::Current().clock().Time() + seconds);
}

void WaitForRealSeconds::await_suspend(Sequence::Handle handle) const {
    SetWait(handle, SequenceWait::Kind::RealSeconds,
            Engine::Current().clock().UnscaledTime() + seconds);
}

void NextFrame::await_suspend(Sequence::Handle handle) const {
    SetWait(handle, SequenceWait::Kind::NextFrame);
}

void WaitUntil::await_suspend(Sequence::Handle handle) {
    // await_ready has already found the condition false, so it can be moved into the shared wait.
    SetWait(handle, SequenceWait::Kind::Condition, 0, std::move(condition));
}

}  // namespace lh
