/*
 * Keeps one-shot calls until their time on the scaled or unscaled clock has come. Cancelling just
 * marks a call done; Tick runs what is due and then sweeps out finished and orphaned entries. A
 * second index by owner lets CancelAll avoid scanning every call, and both must agree on which
 * calls still exist.
 */
#include "DelayedCalls.h"

#include <algorithm>

#include "Object.h"
#include "Time.h"

namespace engine {

std::uint64_t DelayedCalls::Add(const Object* owner, double seconds, Clock clock,
                                std::function<void()> fn) {
    const double now = clock == Clock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
    // Ids rise with each call and are appended in order, which keeps m_calls sorted for the binary
    // search in Find. The weak anchor tells later whether the owner still lives.
    auto call = std::make_unique<Call>(
        Call{++m_nextId, owner, owner ? owner->lifeAnchor() : std::weak_ptr<const void>{},
             now + seconds, clock, Time::frameCount(), std::move(fn)});
    if (owner) {
        m_byOwner[owner].push_back(call.get());
        call->listed = true;
    }
    m_calls.push_back(std::move(call));
    return m_nextId;
}

DelayedCalls::Call* DelayedCalls::Find(std::uint64_t id) {
    auto it = std::lower_bound(m_calls.begin(), m_calls.end(), id,
                               [](const auto& c, std::uint64_t v) { return c->id < v; });
    return it != m_calls.end() && (*it)->id == id ? it->get() : nullptr;
}

void DelayedCalls::Cancel(std::uint64_t id) {
    // The entry stays in place because Tick may be holding a pointer to it.
    if (Call* call = Find(id))
        call->done = true;
}

void DelayedCalls::CancelAll(const Object* owner) {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end())
        return;
    for (Call* call : it->second) {
        call->done = true;
        // Tells the sweep that this call is in no owner list, as the list goes away below.
        call->listed = false;
    }
    m_byOwner.erase(it);
}

void DelayedCalls::Tick() {
    // Collect the due calls first: a call may add or cancel others.
    struct Due {
        double when;
        std::uint64_t id;
        Call* call;
        // Ties go to the call added first. Due times 2.0 (id 7), 1.5 (id 9) and 2.0 (id 8) run as
        // 9, 7, 8.
        bool operator<(const Due& o) const { return when != o.when ? when < o.when : id < o.id; }
    };
    std::vector<Due> due;
    for (const auto& call : m_calls) {
        // A call waits for a later frame than the one it was added in, so a zero delay that
        // re-adds itself runs once a frame rather than endlessly.
        if (call->done || call->frame >= Time::frameCount())
            continue;
        const double now =
            call->clock == Clock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
        if (now + kTimeEpsilon >= call->due)
            due.push_back({call->due, call->id, call.get()});
    }
    std::sort(due.begin(), due.end());
    // Calls stay allocated until the sweep below, even when one cancels another or adds more.
    for (const Due& d : due) {
        Call* call = d.call;
        // An earlier call in this batch may have cancelled this one.
        if (call->done)
            continue;
        call->done = true;
        // The owner may have died since the batch was collected; its call is dropped without
        // running.
        if (call->owner && call->ownerLife.expired())
            continue;
        // Moved out so that whatever the function captured is released right after it runs, not at
        // the sweep.
        auto fn = std::move(call->fn);
        fn();
    }
    std::erase_if(m_calls, [this](const auto& c) {
        // Calls not yet due are dropped too once their owner is gone.
        if (!c->done && !(c->owner && c->ownerLife.expired()))
            return false;
        if (c->listed) {
            auto it = m_byOwner.find(c->owner);
            if (it != m_byOwner.end()) {
                std::erase(it->second, c.get());
                // Empty lists are removed so the index doesn't keep keys for owners without calls.
                if (it->second.empty())
                    m_byOwner.erase(it);
            }
        }
        return true;
    });
}

}  // namespace engine
