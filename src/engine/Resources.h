#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AudioClip.h"
#include "Sprite.h"
#include "TextAsset.h"

namespace engine {

class GameObject;

// Packaged resources by path without extension ("ConfigData/EN/Levels"), looked up in the
// resource roots in order and cached. Prefabs are builder functions registered under resource
// paths. Anything missing gives none and one log line.
class Resources {
public:
    using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;

    // .json or .txt
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    // .png (size read from the header; the platform loads the pixels)
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    // .wav or .ogg (length read from the header)
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    // Every sprite / text directly in a folder, sorted by name.
    static std::vector<std::shared_ptr<const Sprite>> LoadAllSprites(std::string_view folder);
    static std::vector<std::shared_ptr<const TextAsset>> LoadAllTexts(std::string_view folder);

    static void RegisterPrefab(std::string path, PrefabBuilder builder);
    static void UnregisterPrefab(std::string_view path);
    static bool HasPrefab(std::string_view path);
    // Builds the prefab under parent (or at the scene root); null when none is registered.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // The first file for path + one of the extensions in the roots. Paths that are absolute
    // or climb out with ".." are refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::initializer_list<const char*> exts);
    static bool IsSafePath(std::string_view path);
    // Drops the cached assets (they are read again on the next load).
    static void UnloadUnusedAssets();
    // The texture id a file is drawn under (the same file always gets the same id).
    static int TextureIdFor(const std::string& file);
};

}  // namespace engine
