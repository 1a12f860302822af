#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
struct RoutineTask;

// Identifies a running routine for StopCoroutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A resumable routine (C++20 coroutine) run by a component on the frame loop:
//   Routine Blink() { co_await WaitSeconds(1); ...; co_await NextFrame(); }
// A routine may co_await another routine, which then runs as part of it.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one; its failure propagates.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    Handle m_handle;
};

// Resumes once the scaled time has advanced by the seconds (never while the time scale is 0).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the unscaled time has advanced by the seconds.
struct WaitSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after this frame is rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) where the predicate holds.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the operation is done (checked each frame).
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
