#pragma once

#include "Event.h"
#include "Ref.h"
#include "Selectable.h"

namespace engine {

class GameObject;
class ToggleGroup;

// An on/off switch: a tap flips it (in a group without switch-off, a tap on the one that is on
// keeps it on). The check mark object is shown while on.
class Toggle : public Selectable {
public:
    ~Toggle() override;

    bool isOn() const { return m_isOn; }
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& onValueChanged() { return m_onValueChanged; }
    void set_graphic(GameObject* checkmark);
    void set_group(ToggleGroup* group);
    ToggleGroup* group() const { return m_group.get(); }

    void OnPointerClick(const PointerEventData&) override;

private:
    void Set(bool on, bool notify);

    bool m_isOn = false;
    Ref<GameObject> m_graphic;
    Ref<ToggleGroup> m_group;
    Event<bool> m_onValueChanged;
};

// Keeps at most one of its toggles on (exactly one unless switch-off is allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void set_allowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns the others off after one turned on.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;

private:
    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};

}  // namespace engine
