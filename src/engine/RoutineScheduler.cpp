/*
 * Owns the root coroutine of each started routine and drives it from the frame loop. Start runs a
 * routine up to its first wait, the two ticks resume those whose wait is over, and Finish destroys
 * the coroutine. Records are removed separately by Compact, because a resumed routine may start or
 * stop others while m_tasks is being walked. Until then a null root marks a finished record.
 */
#include "RoutineScheduler.h"

#include <algorithm>

#include "AsyncOperation.h"
#include "Component.h"
#include "Log.h"
#include "Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // A coroutine handle does not destroy its frame when it goes away, so dropping the records
    // alone would leak the coroutines.
    Clear();
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    auto root = routine.release();
    if (!root)
        return {};
    auto task = std::make_unique<RoutineTask>();
    // Incremented before use, so the first id is 1 and 0 stays the empty handle.
    task->id = ++m_nextId;
    task->owner = owner;
    if (owner)
        task->ownerLife = owner->lifeAnchor();
    task->root = root;
    task->resumePoint = root;
    // Must be set before the first resume, since the waits find their task through the promise.
    root.promise().task = task.get();
    RoutineTask& ref = *task;
    if (owner) {
        m_byOwner[owner].push_back(&ref);
        ref.listed = true;
    }
    m_tasks.push_back(std::move(task));
    // Comes last, so the routine is already listed if it stops its owner's routines. One that ends
    // without waiting is finished on return, but its record still counts until the next Compact.
    Resume(ref);
    return {ref.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : m_tasks)
        if (task->id == handle.id)
            Finish(*task);
}

void RoutineScheduler::StopAll(const Component* owner) {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end())
        return;
    // The list goes first: Finish may run a routine's locals' destructors, which may start or
    // stop routines (those of this owner get a new list).
    const std::vector<RoutineTask*> tasks = std::move(it->second);
    m_byOwner.erase(it);
    // Tells Compact not to look for these tasks in a list the same owner may have gained since.
    for (RoutineTask* task : tasks)
        task->listed = false;
    for (RoutineTask* task : tasks)
        Finish(*task);
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
    // A wait made in frame 10 is ready in frame 11 at the earliest, even WaitSeconds(0).
    if (Time::frameCount() <= task.frame)
        return false;
    switch (task.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return Time::timeAsDouble() + kTimeEpsilon >= task.until;
        case RoutineWait::Realtime:
            return Time::unscaledTimeAsDouble() + kTimeEpsilon >= task.until;
        case RoutineWait::Until:
            return !task.predicate || task.predicate();
        case RoutineWait::Operation:
            return !task.operation || task.operation->isDone();
        case RoutineWait::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Tick() {
    // The count is fixed first: routines started during the walk are appended, have already had
    // their first run, and wait for a later tick. Indexing survives the vector growing, and the
    // records themselves do not move.
    const std::size_t n = m_tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& task = *m_tasks[i];
        if (!task.root)
            continue;
        // The owner pointer may dangle by now, so only the weak pointer is asked.
        if (task.owner && task.ownerLife.expired()) {
            Finish(task);
            continue;
        }
        if (task.wait != RoutineWait::EndOfFrame && Ready(task))
            Resume(task);
    }
    Compact();
}

void RoutineScheduler::TickEndOfFrame() {
    const std::size_t n = m_tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& task = *m_tasks[i];
        if (!task.root)
            continue;
        // Ready is not consulted, so a wait made earlier in this frame ends now. Each task is
        // visited once, so a routine that awaits EndOfFrame in a loop advances once per call.
        if (task.owner && task.ownerLife.expired())
            Finish(task);
        else if (task.wait == RoutineWait::EndOfFrame)
            Resume(task);
    }
    Compact();
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // The old wait is cleared before resuming because the coroutine records its next one during
    // resume(); clearing afterwards would wipe that.
    task.wait = RoutineWait::None;
    task.predicate = nullptr;
    task.operation.reset();
    task.running = true;
    task.resumePoint.resume();
    task.running = false;
    // A finished root stays suspended at its final point, so its promise can still be read. The
    // exception is logged here and does not reach the frame loop.
    if (task.root && task.root.done()) {
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Routine ended by an exception: ", e.what());
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
            }
        }
        task.stopped = true;
    }
    if (task.stopped)
        Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    task.stopped = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (task.running || !task.root)
        return;
    // The root is emptied before the destroy, so a destructor that stops this routine again finds
    // nothing left to do. Nested routines go too, as their Routine objects live in the frames
    // being destroyed.
    auto root = std::exchange(task.root, {});
    task.predicate = nullptr;
    task.operation.reset();
    root.destroy();
}

void RoutineScheduler::Compact() {
    std::erase_if(m_tasks, [this](const auto& task) {
        if (task->root)
            return false;
        if (task->listed) {
            auto it = m_byOwner.find(task->owner);
            if (it != m_byOwner.end()) {
                std::erase(it->second, task.get());
                if (it->second.empty())
                    m_byOwner.erase(it);
            }
        }
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (auto& task : m_tasks)
        Finish(*task);
    Compact();
}

}  // namespace engine
