#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lh {

class Component;
struct SequenceState;

// What a suspended sequence waits for before the scheduler resumes it.
struct SequenceWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0;             // clock time at which the wait ends
    std::int64_t afterFrame = 0;  // a NextFrame wait ends in a later frame than this one
    std::function<bool()> condition;
};

// A timed sequence: a coroutine owned by a component that runs across frames.
//
//     Sequence Blink() {
//         while (true) {
//             lamp->SetActive(!lamp->activeSelf());
//             co_await WaitForSeconds(0.5);
//         }
//     }
//
// A sequence may await another one, which then runs to its end before the caller goes on.
class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<promise_type> caller;
        std::exception_ptr failure;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence from another runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume();

  private:
    Handle handle_;
};

// Shared by a running sequence and every sequence it awaits.
struct SequenceState {
    Sequence::Handle innermost;  // the frame to resume next
    SequenceWait wait;
    bool finished = false;
};

// Waits: co_await one of these inside a sequence.
struct WaitForSeconds {
    explicit WaitForSeconds(double duration) : seconds(duration) {}
    double seconds;  // scaled: stands still while the time scale is 0
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    explicit WaitForRealSeconds(double duration) : seconds(duration) {}
    double seconds;  // unscaled: runs on while the game is frozen
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once a frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> test) : condition(std::move(test)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle handle);
    void await_resume() const noexcept {}
};

// Names one started sequence, for StopCoroutine. 0 names none.
using SequenceId = std::uint64_t;

}  // namespace lh
