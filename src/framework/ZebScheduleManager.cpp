/*
 * Holds delayed callbacks in two lists, one due by frame count and one by game time, and runs them
 * from a single endless coroutine. Each tick handles the frame list and then the time list, both
 * through Walk. The shared removed flag in an entry links the live lists to the snapshot being
 * walked, so cancelling works even in the middle of a step.
 */
#include "ZebScheduleManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"

namespace cardmath {

namespace {
// Walks a snapshot from the last entry to the first, running and removing the due ones.
template <class Entry, class IsDue>
void Walk(std::vector<std::shared_ptr<Entry>>& list, IsDue isDue, const char* what) {
    // Callbacks may add or remove schedules, which would invalidate iterators into the live list.
    // The copied shared pointers also keep each entry alive while it runs.
    std::vector<std::shared_ptr<Entry>> snapshot = list;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        Entry& entry = **it;
        if (entry.removed || !isDue(entry))
            continue;
        // Set before the call so that an entry runs at most once, even if its callback throws; the
        // erase at the end then drops it.
        entry.removed = true;
        try {
            entry.Callback(entry.Arguments);
        } catch (const std::exception& e) {
            engine::Log::Warning(what, e.what());
        } catch (...) {
            engine::Log::Warning(what, "unknown");
        }
    }
    // Filters the live list instead of restoring the snapshot, so entries added by callbacks are
    // kept.
    std::erase_if(list, [](const auto& entry) { return entry->removed; });
}
}  // namespace

void ZebScheduleManager::Awake() {
    RegisterManager();
    StartCoroutine(Tick());
}

engine::Routine ZebScheduleManager::Tick() {
    for (;;) {
        // Waiting first means no callback runs inside Awake.
        co_await engine::NextFrame{};
        FrameStep();
        TimeStep();
    }
}

void ZebScheduleManager::FrameStep() {
    // A time scale of zero freezes the counter, so frame delays do not elapse while game time is
    // paused. Entries already due, such as those with a delay of 0, still run.
    if (std::abs(engine::Time::timeScale()) > std::numeric_limits<float>::min())
        ++m_dealedFrame;
    Walk(
        m_frameSchedules,
        [this](const ZebFrameSchedule& s) { return s.InvokeFrame <= m_dealedFrame; },
        "frame schedule exception:");
}

void ZebScheduleManager::TimeStep() {
    m_dealedTime = engine::Time::time();
    Walk(
        m_timeSchedules, [this](const ZebTimeSchedule& s) { return s.InvokeTime <= m_dealedTime; },
        "time schedule exception:");
}

std::shared_ptr<ZebFrameSchedule> ZebScheduleManager::RunAfterFrame(int frame, ZebCallback callback,
                                                                    std::any args) {
    auto schedule = std::make_shared<ZebFrameSchedule>();
    // Counted from the current counter: at frame 10 a delay of 2 gives 12, due once the counter
    // reaches 12.
    schedule->InvokeFrame = m_dealedFrame + frame;
    schedule->Callback = std::move(callback);
    schedule->Arguments = std::move(args);
    m_frameSchedules.push_back(schedule);
    return schedule;
}

std::shared_ptr<ZebTimeSchedule> ZebScheduleManager::RunAfterTime(float time, ZebCallback callback,
                                                                  std::any args) {
    auto schedule = std::make_shared<ZebTimeSchedule>();
    // Uses the engine clock directly, since m_dealedTime still holds the previous step's time
    // until TimeStep runs.
    schedule->InvokeTime = engine::Time::time() + time;
    schedule->Callback = std::move(callback);
    schedule->Arguments = std::move(args);
    m_timeSchedules.push_back(schedule);
    return schedule;
}

void ZebScheduleManager::RemoveFrameSchedule(const std::shared_ptr<ZebFrameSchedule>& schedule) {
    if (schedule)
        schedule->removed = true;
    std::erase(m_frameSchedules, schedule);
}

void ZebScheduleManager::RemoveTimeSchedule(const std::shared_ptr<ZebTimeSchedule>& schedule) {
    if (schedule)
        schedule->removed = true;
    std::erase(m_timeSchedules, schedule);
}

// Flags every entry before emptying the lists, so a callback that clears everything also stops the
// rest of the running step.
void ZebScheduleManager::ClearAllSchedules() {
    for (auto& s : m_frameSchedules)
        s->removed = true;
    for (auto& s : m_timeSchedules)
        s->removed = true;
    m_frameSchedules.clear();
    m_timeSchedules.clear();
}

}  // namespace cardmath
