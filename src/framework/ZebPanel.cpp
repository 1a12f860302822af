/*
 * Asks the UI manager for panels on a chosen layer and lets a live panel address its own children
 * by relative path. The creators funnel into CreateOn, which differs per call only in the layer
 * whose root becomes the parent. The name-based helpers resolve children through the virtual
 * GetChild, so an override there redirects them all. Button clicks travel by full hierarchy path,
 * which is the key shared by the sender component and the event manager.
 */
#include "ZebPanel.h"

#include "ZebUIEventManager.h"
#include "ZebUIEventSender.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace cardmath {

std::shared_ptr<ZebUIRequest> ZebPanel::CreateOn(ZebUIType layer, const std::string& path,
                                                 ZebUICallback callback, std::any args) {
    // Without a UI manager the request is refused: the result is null and the callback is dropped
    // uncalled, so callers must check the pointer.
    ZebUIManager* ui = ZebUIManager::Instance();
    if (!ui) {
        engine::Log::Error("ui manager has not inited ", path);
        return nullptr;
    }
    return ui->CreateUIAsync(path, ui->GetUIRoot(layer), std::move(callback), std::move(args));
}

std::shared_ptr<ZebUIRequest> ZebPanel::CreateHudPanel(const std::string& path,
                                                       ZebUICallback callback, std::any args) {
    return CreateOn(ZebUIType::Hud, path, std::move(callback), std::move(args));
}
std::shared_ptr<ZebUIRequest> ZebPanel::CreateNormalPanel(const std::string& path,
                                                          ZebUICallback callback, std::any args) {
    return CreateOn(ZebUIType::Normal, path, std::move(callback), std::move(args));
}
std::shared_ptr<ZebUIRequest> ZebPanel::CreateCoverPanel(const std::string& path,
                                                         ZebUICallback callback, std::any args) {
    return CreateOn(ZebUIType::Cover, path, std::move(callback), std::move(args));
}
std::shared_ptr<ZebUIRequest> ZebPanel::CreateOverlayPanel(const std::string& path,
                                                           ZebUICallback callback, std::any args) {
    return CreateOn(ZebUIType::Overlay, path, std::move(callback), std::move(args));
}

// The call is virtual, so a derived InitChildren runs here; a subclass that overrides Awake must
// call this one to keep that start.
void ZebPanel::Awake() {
    StartCoroutine(InitChildren());
}

engine::Routine ZebPanel::InitChildren() {
    // The co_return is what makes this body a coroutine and gives StartCoroutine a Routine to run.
    co_return;
}

void ZebPanel::SetButtonCallback(const std::string& childName, ZebCallback cb, std::any args) {
    engine::GameObject* child = GetChild(childName);
    if (!child) {
        engine::Log::Error("no child when set button callback:", childName,
                           ",of:", gameObject()->FullPath());
        return;
    }
    // Forwards to the virtual pointer overload, so a subclass overriding that one also receives
    // registrations made by name.
    SetButtonCallback(child, std::move(cb), std::move(args));
}

void ZebPanel::SetButtonCallback(engine::GameObject* child, ZebCallback cb, std::any args) {
    if (!child)
        return;
    // Reuses an existing sender, so wiring the same button again does not stack components.
    auto* sender = child->GetOrAddComponent<ZebUIEventSender>();
    // The path is read once and handed to both sides, keeping their keys identical. Nothing here
    // refreshes it if the child is later renamed or moved, so wire buttons after the hierarchy is
    // final.
    std::string path = child->FullPath();
    sender->set_registeredPath(path);
    ZebUIEventManager::GetOrCreate()->OnClick(path, std::move(cb), std::move(args));
}

void ZebPanel::SetText(const std::string& childName, const std::string& txt) {
    engine::GameObject* child = GetChild(childName);
    if (!child) {
        engine::Log::Error("no child when set text:", childName, ",", gameObject()->FullPath());
        return;
    }
    // A missing child is logged above, but a child without a Text component is passed over
    // silently.
    if (auto* text = child->GetComponent<engine::Text>())
        text->set_text(txt);
}

engine::GameObject* ZebPanel::GetChild(const std::string& childName) {
    return gameObject()->Find(childName);
}

void ZebPanel::ActiveChildren(bool act, const std::vector<std::string>& children) {
    for (const std::string& name : children)
        if (engine::GameObject* child = GetChild(name))
            child->SetActive(act);
}

void ZebPanel::ActiveChildren(bool act, const std::vector<engine::GameObject*>& children) {
    for (engine::GameObject* child : children)
        if (child)
            child->SetActive(act);
}

void ZebPanel::SetButtonInteract(bool interact, const std::vector<std::string>& children) {
    for (const std::string& name : children)
        if (engine::GameObject* child = GetChild(name))
            if (auto* button = child->GetComponent<engine::Button>())
                button->set_interactable(interact);
}

// Hands the whole game object to the UI manager for destruction, not just this script.
void ZebPanel::Clear() {
    ZebUIManager::DestroyUI(gameObject());
}

// Reorders only among siblings under the same parent, so the order of the layers themselves is
// unaffected.
void ZebPanel::Topmost() {
    gameObject()->SetAsLastSibling();
}

}  // namespace cardmath
