#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Component.h"
#include "Event.h"

namespace engine {

// A minimal state machine for animations: named states, bool parameters and triggers, and
// transitions checked once a frame (at most one taken per frame; a trigger is used up by the
// transition that takes it). Listeners hear each state entered; what a state looks like is the
// listener's business.
class Animator : public Component {
public:
    struct Condition {
        std::string parameter;
        bool trigger = false;  // a trigger, else a bool that must equal `value`
        bool value = true;
    };
    // From "*" means from any state.
    void AddTransition(std::string from, std::string to, std::vector<Condition> conditions);

    void SetBool(const std::string& name, bool value) { m_bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { m_triggers.insert(name); }
    void ResetTrigger(const std::string& name) { m_triggers.erase(name); }
    // Enters a state now.
    void Play(const std::string& state);
    const std::string& currentState() const { return m_state; }
    Event<std::string>& onStateEntered() { return m_onStateEntered; }

    // Takes the first transition whose conditions hold (done each Update).
    bool Evaluate();

protected:
    void Update() override { Evaluate(); }

private:
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
    };

    std::vector<Transition> m_transitions;
    std::map<std::string, bool> m_bools;
    std::set<std::string> m_triggers;
    std::string m_state;
    Event<std::string> m_onStateEntered;
};

}  // namespace engine
