#pragma once

#include "engine/AudioClip.h"
#include "engine/Facade.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace cardmath {

// The courses' cached loader of pictures and sounds by folder and name. A missing asset
// is remembered as missing and not looked for again during the run.
class MyResourcesSimpleManager : public engine::Facade<MyResourcesSimpleManager> {
public:
    // T is engine::AudioClip or const engine::Sprite.
    template <class T>
    std::shared_ptr<T> LoadResources(const std::string& path, const std::string& resName);

    size_t poolSize() const { return resourcePool.size(); }
    // Forgets every pooled asset (tests).
    void Clear() { resourcePool.clear(); }

private:
    friend class engine::Facade<MyResourcesSimpleManager>;
    MyResourcesSimpleManager() = default;

    // Keyed by path + "/" + name; the value is the asset or null.
    std::unordered_map<std::string, std::shared_ptr<const void>> resourcePool;
};

template <class T>
std::shared_ptr<T> MyResourcesSimpleManager::LoadResources(const std::string& path,
                                                           const std::string& resName) {
    static_assert(std::is_same_v<T, engine::AudioClip> || std::is_same_v<T, const engine::Sprite>,
                  "pictures and sounds only");
    // Pictures and sounds live in different folders; the type joins the key so the two
    // can never be confused.
    const std::string key = path + "/" + resName;
    const std::string poolKey =
        std::string(std::is_same_v<T, engine::AudioClip> ? "a:" : "p:") + key;
    if (auto it = resourcePool.find(poolKey); it != resourcePool.end())
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(it->second));
    std::shared_ptr<T> asset;
    if constexpr (std::is_same_v<T, engine::AudioClip>)
        asset = engine::Resources::LoadAudioClip(key);
    else
        asset = engine::Resources::LoadSprite(key);
    resourcePool.emplace(poolKey, asset);
    return asset;
}

}  // namespace cardmath
