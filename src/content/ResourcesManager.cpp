/*
 * Loads assets in a coroutine and pools them by path and name. Load answers from resourcePool at
 * once when it can; otherwise it notes the key in loadingObjects and starts LoadRoutine, which
 * waits a frame, loads, pools the result and calls back.
 */
#include "content/ResourcesManager.h"

#include "engine/Log.h"
#include "engine/ResourceRoots.h"
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>

namespace cardmath {

void ResourcesManager::HandPreloaded(const std::string& path, const std::string& name,
                                     const std::function<void(engine::GameObject*, int)>& action,
                                     int tag) {
    // The action runs before this returns; it must cope with an object that was not found.
    action(engine::GameObject::FindByPath("PreLoadObjects/" + path + "/" + name), tag);
}

ResourcesManager::Asset ResourcesManager::LoadNow(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Clip:
            return engine::Resources::LoadAudioClip(key);
        case Kind::Sprite:
            return engine::Resources::LoadSprite(key);
        case Kind::Text:
            return engine::Resources::LoadText(key);
    }
    return nullptr;
}

void ResourcesManager::Load(Kind kind, const std::string& bundle, const std::string& path,
                            const std::string& name, Action action, int tag) {
    // For example, path "a" and name "b" give the key "a/b". For a bundle, path is the bundle
    // folder itself.
    const std::string key = path + "/" + name;
    if (auto it = resourcePool.find(key); it != resourcePool.end()) {
        if (action)
            action(it->second, tag);
        return;
    }
    // A second request while the first is loading gets no answer, as callers expect.
    if (std::find(loadingObjects.begin(), loadingObjects.end(), key) != loadingObjects.end())
        return;
    loadingObjects.push_back(key);
    StartCoroutine(LoadRoutine(kind, bundle, key, name, std::move(action), tag));
}

// The strings are taken by value because the coroutine goes on after the caller's references may
// be gone.
engine::Routine ResourcesManager::LoadRoutine(Kind kind, std::string bundle, std::string key,
                                              std::string name, Action action, int tag) {
    co_await engine::NextFrame{};
    Asset asset;
    if (bundle.empty()) {
        asset = LoadNow(kind, key);
    } else {
        std::error_code ec;
        if (!std::filesystem::is_directory(bundle, ec)) {
            engine::Log::Error("Load Bundle Faile Error:", "cannot open file://", bundle);
            std::erase(loadingObjects, key);
            if (action)
                action(nullptr, tag);
            co_return;
        }
        // A bundle is a folder laid out like the resources: read the asset from it alone.
        const auto roots = engine::ResourceRoots::Get();
        // The roots are shared by all loading, so they are swapped only around this one load. Do
        // not put a co_await before they are restored, or other code would read from the bundle
        // meanwhile.
        engine::ResourceRoots::Set({bundle});
        asset = LoadNow(kind, name);
        engine::ResourceRoots::Set(roots);
    }
    // Cleared before the callback, so the action can ask for the same key again. A failed load is
    // not pooled and is tried anew next time.
    std::erase(loadingObjects, key);
    if (asset)
        resourcePool[key] = asset;
    // A missing asset is reported as null only for bundles; for packaged resources the action is
    // not called at all.
    if (action && (asset || !bundle.empty()))
        action(asset, tag);
}

}  // namespace cardmath
