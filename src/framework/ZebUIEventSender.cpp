/*
 * Listens to the button on its own object, or to the toggle when there is no button, and passes
 * clicks to the event manager. Destroying the sender removes its routes there.
 */
#include "ZebUIEventSender.h"

#include "ZebUIEventManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"

namespace cardmath {

std::string ZebUIEventSender::FullPath() const {
    return gameObject()->FullPath();
}

void ZebUIEventSender::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick().AddListener(this, [this] { OnClickButton(); });
    } else if (auto* toggle = GetComponent<engine::Toggle>()) {
        toggle->onValueChanged().AddListener(this, [this](bool on) { OnValueChanged(on); });
    }
}

void ZebUIEventSender::OnClickButton() {
    if (ZebUIEventManager* manager = ZebUIEventManager::Instance())
        manager->HandleClick(this);
}

void ZebUIEventSender::OnValueChanged(bool sel) {
    // When one toggle goes off as another goes on, only the second reports a click.
    if (sel)
        OnClickButton();
}

void ZebUIEventSender::OnDestroy() {
    // Instance is used rather than GetOrCreate, so teardown does not make a new manager.
    if (ZebUIEventManager* manager = ZebUIEventManager::Instance())
        manager->Unregister(this);
}

}  // namespace cardmath
