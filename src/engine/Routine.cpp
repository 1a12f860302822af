/*
 * Connects co_await to the scheduler. Awaiting another routine runs it immediately, while the
 * other waits write their condition into the shared RoutineTask and suspend. Either way
 * resumePoint follows the innermost coroutine, so the scheduler can continue a whole chain through
 * one handle. AsyncOperation's completion callbacks are here too.
 */
#include "Routine.h"

#include "AsyncOperation.h"
#include "Log.h"
#include "RoutineScheduler.h"
#include "Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle)
        m_handle.destroy();
}

// The child shares the parent's task, so its waits suspend the whole chain. Returning its handle
// starts it at once, and its final suspend hands control back through continuation.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    m_handle.promise().task = parent.promise().task;
    m_handle.promise().continuation = parent;
    if (RoutineTask* task = parent.promise().task)
        task->resumePoint = m_handle;
    return m_handle;
}

void Routine::await_resume() {
    // Rethrows in the parent, which may catch it; otherwise it climbs parent by parent to the
    // root's promise.
    if (m_handle && m_handle.promise().error)
        std::rethrow_exception(m_handle.promise().error);
}

namespace {
// Records what the routine waits for; false (do not suspend) outside a scheduled routine.
bool Suspend(Routine::Handle h, RoutineWait wait, double until = 0) {
    RoutineTask* task = h.promise().task;
    if (!task) {
        Log::Error("Routine: a wait was awaited outside StartCoroutine; it does not wait");
        // Returning false from await_suspend makes the coroutine carry on at once.
        return false;
    }
    task->wait = wait;
    task->until = until;
    task->frame = Time::frameCount();
    task->resumePoint = h;
    return true;
}
}  // namespace

bool WaitSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: at time 2.0 a wait of 1.5 seconds stores 3.5.
    return Suspend(h, RoutineWait::Seconds, Time::timeAsDouble() + seconds);
}

bool WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    return Suspend(h, RoutineWait::Realtime, Time::unscaledTimeAsDouble() + seconds);
}

bool NextFrame::await_suspend(Routine::Handle h) const {
    return Suspend(h, RoutineWait::NextFrame);
}

bool EndOfFrame::await_suspend(Routine::Handle h) const {
    if (!Suspend(h, RoutineWait::EndOfFrame))
        return false;
    // An end-of-frame wait may resume in the frame it was made in.
    h.promise().task->frame = -1;
    return true;
}

bool Until::await_suspend(Routine::Handle h) const {
    if (!Suspend(h, RoutineWait::Until))
        return false;
    h.promise().task->predicate = predicate;
    return true;
}

bool WaitForOperation::await_ready() const {
    return !operation || operation->isDone();
}

bool WaitForOperation::await_suspend(Routine::Handle h) const {
    if (!Suspend(h, RoutineWait::Operation))
        return false;
    h.promise().task->operation = operation;
    return true;
}

void AsyncOperation::Complete() {
    if (m_done)
        return;
    // Set before the callbacks run, so one that calls OnCompleted has its function run directly.
    // The list is moved out first so that nothing alters it during the loop.
    m_done = true;
    m_progress = 1;
    auto listeners = std::move(m_completed);
    m_completed.clear();
    for (auto& fn : listeners)
        fn();
}

void AsyncOperation::OnCompleted(Callback<void()> fn) {
    if (m_done)
        fn();
    else
        m_completed.push_back(std::move(fn));
}

}  // namespace engine
