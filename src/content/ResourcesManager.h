#pragma once

#include "engine/AudioClip.h"
#include "engine/Callback.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cardmath {

// The asynchronous loader: assets from the packaged resources, or from a bundle folder,
// handed to a callback a frame later. Reached through engine::Singleton<ResourcesManager>.
class ResourcesManager : public engine::Singleton<ResourcesManager> {
public:
    static constexpr const char* className = "ResourcesManager";

    // An asset of one of the loadable kinds, with the tag the caller gave.
    using Asset = std::shared_ptr<const void>;
    using Action = engine::Callback<void(Asset asset, int tag)>;

    // T is engine::AudioClip, const engine::Sprite or const engine::TextAsset.
    template <class T>
    void LoadAssetFromResources(const std::string& path, const std::string& name, Action action,
                                int tag);
    // `path` is a folder laid out like the resources; a missing folder answers none.
    template <class T>
    void LoadAssetFromAssetBundle(const std::string& path, const std::string& name, Action action,
                                  int tag);
    // With an action: the scene object "PreLoadObjects/<path>/<name>" (or none) at once.
    // Without: starts loading T into the pool.
    template <class T>
    void LoadResources(const std::string& path, const std::string& name,
                       std::function<void(engine::GameObject*, int)> action, int tag);

    std::unordered_map<std::string, Asset> resourcePool;
    std::vector<std::string> loadingObjects;

private:
    enum class Kind { Clip, Sprite, Text };
    static void HandPreloaded(const std::string& path, const std::string& name,
                              const std::function<void(engine::GameObject*, int)>& action, int tag);
    template <class T>
    static constexpr Kind KindOf();

    void Load(Kind kind, const std::string& root, const std::string& path, const std::string& name,
              Action action, int tag);
    engine::Routine LoadRoutine(Kind kind, std::string root, std::string key, std::string name,
                                Action action, int tag);
    static Asset LoadNow(Kind kind, const std::string& key);
};

template <class T>
constexpr ResourcesManager::Kind ResourcesManager::KindOf() {
    if constexpr (std::is_same_v<T, engine::AudioClip>)
        return Kind::Clip;
    else if constexpr (std::is_same_v<T, const engine::Sprite>)
        return Kind::Sprite;
    else {
        static_assert(std::is_same_v<T, const engine::TextAsset>, "unsupported asset type");
        return Kind::Text;
    }
}

template <class T>
void ResourcesManager::LoadAssetFromResources(const std::string& path, const std::string& name,
                                              Action action, int tag) {
    Load(KindOf<T>(), "", path, name, std::move(action), tag);
}

template <class T>
void ResourcesManager::LoadAssetFromAssetBundle(const std::string& path, const std::string& name,
                                                Action action, int tag) {
    Load(KindOf<T>(), path, path, name, std::move(action), tag);
}

template <class T>
void ResourcesManager::LoadResources(const std::string& path, const std::string& name,
                                     std::function<void(engine::GameObject*, int)> action,
                                     int tag) {
    if (action)
        HandPreloaded(path, name, action, tag);
    else
        LoadAssetFromResources<T>(path, name, nullptr, tag);
}

}  // namespace cardmath
