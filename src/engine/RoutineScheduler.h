#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Routine.h"

namespace engine {

class AsyncOperation;
class Component;

enum class RoutineWait { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Operation };

// The scheduler's record of one running routine (the root coroutine and what it waits for).
struct RoutineTask {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    int frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    bool running = false;
    bool stopped = false;
    // Whether the task is still in its owner's list (stopping all of an owner's routines drops
    // the list at once).
    bool listed = false;
};

// Runs the routines of all components. A routine whose owner is gone or stopped has its
// coroutine frame destroyed without being resumed.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait is over (all but the end-of-frame waits).
    void Tick();
    // Resumes the routines waiting for the end of the frame.
    void TickEndOfFrame();
    // Destroys every routine.
    void Clear();
    std::size_t count() const { return m_tasks.size(); }

private:
    bool Ready(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    // The tasks of each owner, so that stopping one owner's routines does not walk them all.
    std::unordered_map<const Component*, std::vector<RoutineTask*>> m_byOwner;
    std::uint64_t m_nextId = 0;
};

}  // namespace engine
