/*
 * Looks up the canvas layers, builds those a scene lacks, and creates panels from templates that
 * load asynchronously. CreateUIAsync hands back a request and leaves the work to one completion
 * lambda, which serves both a finished load and a failure. The lambda checks the request, the
 * parent and the callback again, since each may have changed while the template loaded.
 */
#include "ZebUIManager.h"

#include "ZebAssetManager.h"
#include "ZebEngineConfig.h"
#include "ZebPathHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace cardmath {

void ZebUIManager::Awake() {
    RegisterManager();
}

engine::GameObject* ZebUIManager::GetUIRoot(ZebUIType uiType) {
    static constexpr const char* kPaths[] = {
        ZebEngineConfig::PATH_UI_HUD, ZebEngineConfig::PATH_UI_NORMAL,
        ZebEngineConfig::PATH_UI_COVER, ZebEngineConfig::PATH_UI_OVERLAY};
    // Both the canvas and the layers are cached in Refs and searched for again once those are
    // null.
    if (!m_root)
        m_root = engine::GameObject::FindByName("Canvas");
    // The enum starts at 1, so Cover (3) uses slot 2, while 0 gives slot -1 and 5 gives slot 4,
    // which are both refused.
    int slot = static_cast<int>(uiType) - 1;
    if (slot < 0 || slot >= 4)
        return nullptr;
    if (!m_layers[slot] && m_root)
        m_layers[slot] = m_root->Find(kPaths[slot]);
    return m_layers[slot].get();
}

std::shared_ptr<ZebUIRequest> ZebUIManager::CreateUIAsync(const std::string& path,
                                                          engine::GameObject* parent,
                                                          ZebUICallback callback, std::any args) {
    engine::Log::Debug("create ui async:", path);
    auto request = std::make_shared<ZebUIRequest>();
    // Remembered now because a null parentRef alone cannot tell a parent that has since been
    // destroyed from one that was never given. In the second case the panel is still created.
    const bool hasParent = parent != nullptr;
    engine::Ref<engine::GameObject> parentRef(parent);
    // Likewise, a callback that was alive here but no longer is when the template arrives means
    // that its owner has gone.
    const bool hasCallback = callback.alive();
    auto done = [request, hasParent, parentRef, hasCallback, callback, path](
                    std::shared_ptr<const ZebAsset> asset, const std::any& passed) {
        if (request->cancelled() || (hasParent && !parentRef) || (hasCallback && !callback))
            return;
        if (!asset) {
            callback(nullptr, passed);
            return;
        }
        engine::GameObject* copy = asset->Instantiate(parentRef.get());
        if (!copy) {
            engine::Log::Error("bad ui template:", path);
            callback(nullptr, passed);
            return;
        }
        copy->set_name(ZebPathHelper::GetChildName(path));
        callback(copy, passed);
    };
    if (!ZebAssetManager::Instance()) {
        engine::Log::Error("asset manager has not inited ", path);
        // Still answered in a later frame, as a failure.
        After(0, [done, args] { done(nullptr, args); });
        return request;
    }
    ZebAssetManager::LoadAsync(path, engine::Bind(this, done), std::move(args));
    return request;
}

void ZebUIManager::DestroyUI(engine::GameObject* object) {
    if (!object)
        return;
    // Renaming first keeps a search by the old name from finding an object that is on its way out.
    object->set_name(NAME_DESTROYED);
    engine::GameObject::Destroy(object);
}

void ZebUIManager::CreateLayers(engine::GameObject* canvas) {
    if (!canvas)
        return;
    // A layer that already exists is returned unchanged, so a second call on the same canvas adds
    // nothing.
    auto layer = [](const char* name, engine::GameObject* parent) {
        engine::GameObject* object = parent->Find(name);
        if (!object) {
            object = engine::GameObject::CreateUI(name, parent);
            object->rectTransform()->Stretch();
        }
        return object;
    };
    layer("Hud", canvas);
    engine::GameObject* ui = layer("UI", canvas);
    for (const char* name : {"Normal", "Cover", "Overlay"})
        layer(name, ui);
}

}  // namespace cardmath
