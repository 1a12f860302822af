// Packaged resources of OruAssetManager, at once or in a later frame, and pictures from files.
#include "account/OruAssetManager.h"

#include "account/OruUtilManager.h"
#include "engine/AudioClip.h"
#include "engine/ImageFileInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Nodo {

// A missing resource and an empty one both give an empty text; LoadResourceByteAnsy tells the two
// apart.
std::string OruAssetManager::LoadResourceText(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    return text ? text->text : std::string();
}

std::shared_ptr<const engine::Sprite> OruAssetManager::LoadResourceTexture(
    const std::string& path) {
    return engine::Resources::LoadSprite(path);
}

// Gives null when the picture's info cannot be read. The sprite takes its size from that info and
// refers to the picture by file and texture id.
std::shared_ptr<const engine::Sprite> OruAssetManager::GetSpriteFormLocal(
    const std::string& filePath) {
    const auto info = engine::ImageFileInfo::Read(filePath);
    if (!info)
        return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = filePath;
    sprite->file = filePath;
    sprite->width = info->width;
    sprite->height = info->height;
    sprite->textureId = engine::Resources::TextureIdFor(filePath);
    return sprite;
}

// Takes load by value so that the waiting coroutine owns it after the caller has returned.
engine::Routine OruAssetManager::LoadLater(std::function<void()> load) {
    co_await engine::NextFrame();
    load();
}

// The coroutine needs an instance to run on. Without one, load runs before this returns, so
// callers must cope with a callback that comes at once.
void OruAssetManager::Later(std::function<void()> load) {
    OruAssetManager* manager = Instance();
    if (!manager) {
        engine::Log::Warning("no OruAssetManager: resource loaded at once");
        load();
        return;
    }
    manager->StartCoroutine(manager->LoadLater(std::move(load)));
}

// The path and callback are captured by copy because the job outlives this call. Only the callback
// runs inside TryCatch, not the loading.
void OruAssetManager::LoadResourceAudioClipAnsy(const std::string& path, ClipCallback callback) {
    Later([path, callback] {
        auto clip = engine::Resources::LoadAudioClip(path);
        OruUtilManager::TryCatch([&] { callback(clip); });
    });
}

void OruAssetManager::LoadResourceByteAnsy(const std::string& strFilePath,
                                           BytesResourceCallback callback) {
    Later([strFilePath, callback] {
        auto text = engine::Resources::LoadText(strFilePath);
        // Stays empty when there is no such resource; a resource with empty text gives a value of
        // zero bytes.
        std::optional<Bytes> bytes;
        if (text)
            bytes = text->text;
        OruUtilManager::TryCatch([&] { callback(bytes); });
    });
}

}  // namespace Nodo
