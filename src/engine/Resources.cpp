/*
 * Turns resource paths without extension into shared assets. A load looks in the map for its kind,
 * and on a miss resolves the path against the roots, builds the asset from the file and stores it
 * only if that worked. The folder loaders list matching paths first and then go through the single
 * loads, so both share the same cached objects. Prefab builders and texture ids live in the same
 * static store but outlast UnloadUnusedAssets.
 */
#include "Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "AudioFileInfo.h"
#include "GameObject.h"
#include "ImageFileInfo.h"
#include "Log.h"
#include "PathSteps.h"
#include "ResourceRoots.h"

namespace engine {

namespace {
// The transparent std::less<> lets find take a string_view without building a string. Texture ids
// are keyed by the file's full name, not by the resource path.
struct Cache {
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, Resources::PrefabBuilder, std::less<>> prefabs;
    std::map<std::string, int> textureIds;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string Missing(std::string_view kind, std::string_view path) {
    std::string roots;
    for (const auto& r : ResourceRoots::Get())
        roots += (roots.empty() ? "" : ", ") + r.string();
    std::ostringstream out;
    out << "Resources: no " << kind << " at '" << path << "' (searched " << roots << ")";
    return out.str();
}

std::shared_ptr<const Sprite> MakeSprite(std::string path, const std::filesystem::path& file) {
    const auto info = ImageFileInfo::Read(file.string());
    if (!info) {
        Log::Warning("Resources: '", file.string(), "' is not a readable PNG");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    sprite->file = file.string();
    sprite->width = info->width;
    sprite->height = info->height;
    // The id depends on the file name alone, so a sprite read again after an unload gets the id it
    // had before.
    sprite->textureId = Resources::TextureIdFor(sprite->file);
    return sprite;
}

std::shared_ptr<const TextAsset> MakeText(std::string path, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Resources: cannot read '", file.string(), "'");
        return nullptr;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still returns "", so
    // the result is an empty asset and not null.
    text << in.rdbuf();
    return std::make_shared<TextAsset>(TextAsset{std::move(path), text.str()});
}

// Resource paths of the files with one of the extensions directly in folder, sorted.
std::vector<std::string> ListFolder(std::string_view folder,
                                    std::initializer_list<const char*> exts) {
    std::vector<std::string> names;
    // IsSafePath refuses an empty path, but here an empty folder is allowed and means the roots
    // themselves.
    if (!Resources::IsSafePath(folder) && !folder.empty())
        return names;
    for (const auto& root : ResourceRoots::Get()) {
        std::error_code error;
        const auto dir = root / std::string(folder);
        // With the error code a folder absent from one root yields an empty range instead of
        // throwing, so the remaining roots are still listed.
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            // The extension keeps its dot and is compared exactly, so "ace.PNG" does not match
            // ".png".
            const auto ext = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                std::none_of(exts.begin(), exts.end(), [&](const char* e) { return ext == e; }))
                continue;
            std::string path = std::string(folder);
            if (!path.empty() && path.back() != '/')
                path += '/';
            path += entry.path().stem().string();
            // A name found in two roots, or as both .json and .txt, is listed once; Resolve later
            // decides which file it stands for.
            if (std::find(names.begin(), names.end(), path) == names.end())
                names.push_back(path);
        }
    }
    // Directory iteration has no defined order, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// A leading slash must be refused because joining an absolute path to a root with operator/
// discards the root. A backslash is a separator on some platforms, and a NUL would cut the name
// short in system calls.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    const auto steps = PathSteps(path);
    return std::find(steps.begin(), steps.end(), "..") == steps.end();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<const char*> exts) {
    if (!IsSafePath(path))
        return std::nullopt;
    // Root order outranks extension order: with .json and .txt asked for, a .txt in the first root
    // wins over a .json in the second.
    for (const auto& root : ResourceRoots::Get())
        for (const char* ext : exts) {
            // The extension is appended as text, so a dot in the name survives: "v1.2" becomes
            // "v1.2.png".
            auto file = root / (std::string(path) + ext);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error))
                return file;
        }
    return std::nullopt;
}

namespace {
// The cached asset, or the first file found made into one (and cached); none and one log
// line when nothing is there.
template <class T, class Make>
std::shared_ptr<T> LoadCached(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache,
                              std::string_view path, std::string_view kind,
                              std::initializer_list<const char*> exts, Make&& make) {
    // A hit touches no file, so changed roots or edited files have no effect on a cached path
    // until UnloadUnusedAssets.
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    const auto file = Resources::Resolve(path, exts);
    if (!file) {
        Log::Warning(Missing(kind, path));
        return nullptr;
    }
    std::shared_ptr<T> asset = make(*file);
    // Failures are not stored: each new attempt searches and logs again, and a file added in the
    // meantime is found.
    if (asset)
        cache.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<AudioClip> MakeClip(std::string_view path, const std::filesystem::path& file) {
    const auto info = AudioFileInfo::Read(file.string());
    if (!info) {
        Log::Warning("Resources: '", file.string(), "' is not a readable WAV or Ogg file");
        return nullptr;
    }
    // The clip is named after the last part of the path: "Audio/Click" gives "Click", and a path
    // without a slash is used whole.
    const auto slash = path.rfind('/');
    return std::make_shared<AudioClip>(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), file.string(),
        info->length, info->frequency, info->channels);
}
}  // namespace

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    return LoadCached(TheCache().texts, path, "text", {".json", ".txt"},
                      [&](const auto& file) { return MakeText(std::string(path), file); });
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    return LoadCached(TheCache().sprites, path, "sprite", {".png"},
                      [&](const auto& file) { return MakeSprite(std::string(path), file); });
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    return LoadCached(TheCache().clips, path, "audio clip", {".wav", ".ogg"},
                      [&](const auto& file) { return MakeClip(path, file); });
}

std::vector<std::shared_ptr<const Sprite>> Resources::LoadAllSprites(std::string_view folder) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    // Each listed path is resolved again by LoadSprite. Files that cannot be read are left out, so
    // the result may be shorter than the listing.
    for (const auto& path : ListFolder(folder, {".png"}))
        if (auto s = LoadSprite(path))
            sprites.push_back(s);
    return sprites;
}

std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAllTexts(std::string_view folder) {
    std::vector<std::shared_ptr<const TextAsset>> texts;
    for (const auto& path : ListFolder(folder, {".json", ".txt"}))
        if (auto t = LoadText(path))
            texts.push_back(t);
    return texts;
}

void Resources::RegisterPrefab(std::string path, PrefabBuilder builder) {
    TheCache().prefabs[std::move(path)] = std::move(builder);
}

void Resources::UnregisterPrefab(std::string_view path) {
    auto& prefabs = TheCache().prefabs;
    // Erasing by key would need a std::string in C++20, so the entry is found by string_view and
    // erased by iterator.
    if (auto it = prefabs.find(path); it != prefabs.end())
        prefabs.erase(it);
}

bool Resources::HasPrefab(std::string_view path) {
    return TheCache().prefabs.find(path) != TheCache().prefabs.end();
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    auto& prefabs = TheCache().prefabs;
    auto it = prefabs.find(path);
    // An empty std::function can be registered and HasPrefab then reports it, but calling it would
    // throw, so it is treated as missing here.
    if (it == prefabs.end() || !it->second) {
        Log::Warning("Resources: no prefab registered at '", path, "'");
        return nullptr;
    }
    // The copy also keeps the function alive if the builder replaces or unregisters its own path
    // while running.
    const auto builder = it->second;  // the builder may register more prefabs
    return builder(parent);
}

// Clears the maps whether or not assets are in use. Holders keep theirs through the shared_ptr,
// and a later load makes a separate object. Texture ids stay, so sprites still held keep matching
// ids.
void Resources::UnloadUnusedAssets() {
    auto& cache = TheCache();
    cache.texts.clear();
    cache.sprites.clear();
    cache.clips.clear();
}

int Resources::TextureIdFor(const std::string& file) {
    auto& ids = TheCache().textureIds;
    // The size is read before the insertion, so the first file gets 1 and the third gets 3. For a
    // known file emplace changes nothing and the old id is returned. As entries are never erased,
    // no id is given twice.
    auto [it, inserted] = ids.emplace(file, static_cast<int>(ids.size()) + 1);
    return it->second;
}

}  // namespace engine
