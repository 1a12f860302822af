/*
 * Flips toggles on a tap and lets a group turn the others off when one turns on. Set stores the
 * state and updates the check mark before telling the group, and raises its own event last. The
 * group's set_isOn(false) calls re-enter Set on the others, but turning off doesn't notify the
 * group, so the chain ends there.
 */
#include "Toggle.h"

#include <algorithm>

#include "GameObject.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = m_group.get())
        g->Unregister(this);
}

void Toggle::set_graphic(GameObject* checkmark) {
    m_graphic = checkmark;
    if (checkmark)
        checkmark->SetActive(m_isOn);
}

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get())
        old->Unregister(this);
    m_group = group;
    if (group) {
        group->Register(this);
        // Joining while on turns the group's other toggles off, so the newcomer wins.
        if (m_isOn)
            group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on)
        return;
    m_isOn = on;
    if (GameObject* g = m_graphic.get())
        g->SetActive(on);
    if (on)
        if (ToggleGroup* group = m_group.get())
            group->NotifyToggleOn(this);
    if (notify)
        m_onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    ToggleGroup* group = m_group.get();
    // Only taps are held back here; set_isOn can still turn the last one off.
    if (m_isOn && group && !group->allowSwitchOff())
        return;
    set_isOn(!m_isOn);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(m_toggles.begin(), m_toggles.end(),
                     [&](const auto& t) { return t == toggle; }))
        m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops references that have become empty.
    std::erase_if(m_toggles, [&](const auto& t) { return !t || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Works on a copy, because a listener run by set_isOn may register or unregister toggles and
    // invalidate the iteration.
    const auto toggles = m_toggles;
    for (const auto& t : toggles)
        if (Toggle* other = t.get(); other && other != toggle)
            other->set_isOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [](const auto& t) { return t && t->isOn(); });
}

}  // namespace engine
