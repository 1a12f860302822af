/*
 * A small state machine that only names states; what a state does is up to the listeners of its
 * entered event. Evaluate takes the first transition, in the order added, whose conditions all
 * hold, and makes at most one step per call.
 */
#include "Animator.h"

namespace engine {

void Animator::AddTransition(std::string from, std::string to, std::vector<Condition> conditions) {
    m_transitions.push_back({std::move(from), std::move(to), std::move(conditions)});
}

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::Play(const std::string& state) {
    m_state = state;
    m_onStateEntered.Invoke(state);
}

bool Animator::Evaluate() {
    for (const auto& t : m_transitions) {
        if (t.from != "*" && t.from != m_state)
            continue;
        if (t.from == "*" && t.to == m_state)
            continue;
        bool holds = true;
        for (const auto& c : t.conditions)
            holds = holds && (c.trigger ? m_triggers.count(c.parameter) > 0
                                        : GetBool(c.parameter) == c.value);
        if (!holds)
            continue;
        // Triggers are used up only by the transition taken, and before Play, so one set again by
        // a listener survives for the next call.
        for (const auto& c : t.conditions)
            if (c.trigger)
                m_triggers.erase(c.parameter);
        Play(t.to);
        return true;
    }
    return false;
}

}  // namespace engine
