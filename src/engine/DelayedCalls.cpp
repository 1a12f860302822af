#include "DelayedCalls.h"

#include <algorithm>

#include "Object.h"
#include "Time.h"

namespace engine {

std::uint64_t DelayedCalls::Add(const Object* owner, double seconds, Clock clock,
                                std::function<void()> fn) {
    const double now = clock == Clock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
    Call call{++m_nextId,    owner, owner ? owner->lifeAnchor() : std::weak_ptr<const void>{},
              now + seconds, clock, Time::frameCount(),
              std::move(fn)};
    m_calls.push_back(std::move(call));
    return m_nextId;
}

void DelayedCalls::Cancel(std::uint64_t id) {
    for (auto& call : m_calls)
        if (call.id == id)
            call.done = true;
}

void DelayedCalls::CancelAll(const Object* owner) {
    for (auto& call : m_calls)
        if (call.owner == owner)
            call.done = true;
}

void DelayedCalls::Tick() {
    // Collect the due calls first: a call may add or cancel others.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& call : m_calls) {
        if (call.done || call.frame >= Time::frameCount())
            continue;
        const double now =
            call.clock == Clock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
        if (now + kTimeEpsilon >= call.due)
            due.emplace_back(call.due, call.id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = std::find_if(m_calls.begin(), m_calls.end(),
                               [id = id](const Call& c) { return c.id == id; });
        if (it == m_calls.end() || it->done)
            continue;
        it->done = true;
        if (it->owner && it->ownerLife.expired())
            continue;
        auto fn = std::move(it->fn);
        fn();
    }
    std::erase_if(m_calls,
                  [](const Call& c) { return c.done || (c.owner && c.ownerLife.expired()); });
}

}  // namespace engine
