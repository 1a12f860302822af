/*
 * Maps button paths to callbacks and runs the matching one when a sender reports a click. A click
 * has to pass the allow list first; then its route runs, and after that the post-click listeners,
 * which hear of the click even when no route matched.
 */
#include "ZebUIEventManager.h"

#include <algorithm>

#include "ZebEngine.h"
#include "ZebUIEventSender.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace cardmath {

ZebUIEventManager* ZebUIEventManager::GetOrCreate() {
    if (ZebUIEventManager* live = Instance())
        return live;
    if (ZebEngine* zebEngine = ZebEngine::Instance())
        return zebEngine->AddManager<ZebUIEventManager>();
    // With no engine object to join, the manager gets an object of its own that is kept across
    // scene loads.
    engine::GameObject* object = engine::GameObject::Create(className);
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<ZebUIEventManager>();
}

void ZebUIEventManager::OnClick(const std::string& fullPath, ZebCallback callback, std::any args) {
    m_callbacks[fullPath] = Route{std::move(callback), std::move(args)};
}

const ZebUIEventManager::Route* ZebUIEventManager::FindRoute(ZebUIEventSender* sender,
                                                             const std::string& path) const {
    // The sender's current path takes precedence, and its registered path is tried only when that
    // finds nothing. The returned pointer goes into the map and is valid only until that entry is
    // removed.
    auto it = m_callbacks.find(path);
    if (it == m_callbacks.end() && !sender->registeredPath().empty())
        it = m_callbacks.find(sender->registeredPath());
    return it == m_callbacks.end() ? nullptr : &it->second;
}

void ZebUIEventManager::HandleClick(ZebUIEventSender* evtSender) {
    if (!evtSender)
        return;
    const std::string path = evtSender->FullPath();
    if (path.empty())
        return;
    // An empty list lets every path through. The comparison uses the current path only, not the
    // registered one.
    if (!m_allowedClicks->empty() &&
        std::find(m_allowedClicks->begin(), m_allowedClicks->end(), path) == m_allowedClicks->end())
        return;
    // The callback may destroy the button. The Ref then tests false and the listeners are skipped.
    engine::Ref<ZebUIEventSender> sender(evtSender);
    if (const Route* route = FindRoute(evtSender, path)) {
        engine::Log::Debug("ui click:", path);
        Route copy = *route;  // the callback may register or remove routes
        copy.callback(copy.args);
    }
    if (m_uiClickedPostEvents.listenerCount() > 0 && sender) {
        engine::Log::Debug("ui clicked post events:", path);
        m_uiClickedPostEvents.Invoke(sender->gameObject());
    }
}

void ZebUIEventManager::Unregister(ZebUIEventSender* evtSender) {
    if (!evtSender)
        return;
    std::string path = evtSender->FullPath();
    if (!path.empty())
        m_callbacks.erase(path);
    if (!evtSender->registeredPath().empty())
        m_callbacks.erase(evtSender->registeredPath());
}

engine::Event<engine::GameObject*>::Id ZebUIEventManager::RegisterUiClickedEvent(
    const engine::Object* owner, std::function<void(engine::GameObject*)> callback) {
    return m_uiClickedPostEvents.AddListener(owner, std::move(callback));
}

void ZebUIEventManager::UnregisterUiClickedEvent(engine::Event<engine::GameObject*>::Id id) {
    m_uiClickedPostEvents.RemoveListener(id);
}

void ZebUIEventManager::AllowPartialClicks(std::shared_ptr<std::vector<std::string>> clicks) {
    // A null list becomes an empty one, so HandleClick can dereference m_allowedClicks without a
    // check.
    m_allowedClicks = clicks ? std::move(clicks) : std::make_shared<std::vector<std::string>>();
}

void ZebUIEventManager::AllowAllClicks() {
    // A new list is made because clearing the present one would also empty it for the caller that
    // shares it.
    m_allowedClicks = std::make_shared<std::vector<std::string>>();
}

}  // namespace cardmath
