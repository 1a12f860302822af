/*
 * Turns asset paths into resource paths and loads what is found there. SyncLoad and the coroutine
 * LoadLater share ResourcePath and Find, so both give the same asset for the same path; they
 * differ in when the answer comes and how a failure is logged. Templates aren't loaded here: the
 * asset keeps just the path, and Instantiate builds the object from it.
 */
#include "ZebAssetManager.h"

#include "ZebEngineConfig.h"
#include "ZebPathHelper.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace cardmath {

engine::GameObject* ZebAsset::Instantiate(engine::GameObject* parent) const {
    if (kind != Kind::Template)
        return nullptr;
    return engine::Resources::Instantiate(path, parent);
}

std::string ZebAssetManager::ResourcePath(std::string_view path) {
    std::string full(path);
    // With no runtime folder configured, the path is used without a prefix.
    if (*ZebEngineConfig::RUNTIME_ASSET_DIR)
        full = ZebPathHelper::JoinPath({ZebEngineConfig::RUNTIME_ASSET_DIR, full});
    return ZebPathHelper::StripExt(full);
}

// The kind comes from what exists, not from the extension asked for, which ResourcePath has
// already cut off. The first match wins: if both a.json and a.png exist, a request for "a.png"
// gives the text.
std::shared_ptr<const ZebAsset> ZebAssetManager::Find(const std::string& resourcePath) {
    using engine::Resources;
    auto asset = std::make_shared<ZebAsset>();
    asset->path = resourcePath;
    if (Resources::HasPrefab(resourcePath)) {
        asset->kind = ZebAsset::Kind::Template;
    } else if (Resources::Resolve(resourcePath, {".json", ".txt"})) {
        asset->kind = ZebAsset::Kind::Text;
        asset->text = Resources::LoadText(resourcePath);
    } else if (Resources::Resolve(resourcePath, {".wav", ".ogg"})) {
        asset->kind = ZebAsset::Kind::Audio;
        asset->clip = Resources::LoadAudioClip(resourcePath);
    } else if (Resources::Resolve(resourcePath, {".png"})) {
        asset->kind = ZebAsset::Kind::Sprite;
        asset->sprite = Resources::LoadSprite(resourcePath);
    } else {
        return nullptr;
    }
    // A file may be found and still fail to load; its pointer is then null and the asset counts as
    // missing.
    bool loaded =
        asset->kind == ZebAsset::Kind::Template || asset->text || asset->clip || asset->sprite;
    return loaded ? asset : nullptr;
}

std::shared_ptr<const ZebAsset> ZebAssetManager::SyncLoad(std::string_view path) {
    auto asset = Find(ResourcePath(path));
    if (!asset)
        engine::Log::Error("bad sync asset:", path);
    return asset;
}

void ZebAssetManager::LoadAsync(std::string path, ZebAssetCallback callback, std::any args) {
    ZebAssetManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("asset manager has not inited ", path);
        return;
    }
    manager->StartCoroutine(
        manager->LoadLater(std::move(path), std::move(callback), std::move(args)));
}

// The parameters are taken by value because the coroutine outlives the LoadAsync call that started
// it.
engine::Routine ZebAssetManager::LoadLater(std::string path, ZebAssetCallback callback,
                                           std::any args) {
    std::string resourcePath = ResourcePath(path);
    engine::Log::Debug("path:", resourcePath);
    // Read before the wait, so the error below means that no live callback was passed in, not that
    // its owner went away during the wait.
    const bool given = callback.alive();
    co_await engine::NextFrame{};
    std::shared_ptr<const ZebAsset> asset = Find(resourcePath);
    if (!given) {
        engine::Log::Error("bad async asset callback:", path);
        co_return;
    }
    if (!asset)
        engine::Log::Error("bad async asset:", path);
    callback(asset, args);
}

}  // namespace cardmath
