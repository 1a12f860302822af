#pragma once

#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class Button;
struct PointerEventData;
struct Sprite;
class Texture2D;
enum class EventTriggerType;
}  // namespace engine

namespace Nodo {

// Raw file content.
using Bytes = std::string;

// The utility layer's files: the local root and its folder scheme, path texts, file and
// folder operations, saving and loading (at once, or on the background file thread with the
// answer on the frame loop), and screen objects from templates. One instance, on the
// persistent "OruAssetManager" object; a second removes its object. The path and file
// operations are static and work before the instance wakes (the root is then taken from the
// data folder the same way). Frame-loop thread only.
class OruAssetManager
    : public engine::SingleInstance<OruAssetManager, engine::SecondInstance::RemovesItself> {
public:
    using MessageCallback = engine::Callback<void(const std::string&)>;
    using BytesCallback = engine::Callback<void(const std::optional<Bytes>&, const std::string&)>;
    using TextCallback =
        engine::Callback<void(const std::optional<std::string>&, const std::string&)>;
    using BytesJsonCallback = engine::Callback<void(const std::optional<Bytes>&, const std::string&,
                                                    const nlohmann::json&)>;
    using ObjectCallback = engine::Callback<void(engine::GameObject*)>;
    using PointerCallback = engine::Callback<void(const engine::PointerEventData&)>;
    using ClipCallback = engine::Callback<void(std::shared_ptr<engine::AudioClip>)>;
    using BytesResourceCallback = engine::Callback<void(const std::optional<Bytes>&)>;

    // The local root, ending with "/": the private data folder, set (and created) when the
    // instance wakes.
    static inline std::string strLocalPath;
    // Appended to meta-file names.
    static inline std::string strMetaExt;
    // Cache files are named by the address's file name with ".bin" (else by its whole path).
    static inline bool bCpt = true;
    std::string sUserName = "public";

    // The local root, from the data folder when no instance has set it.
    static std::string LocalRoot();

    // The local root, the non-empty names each followed by "/", then the folder's tail.
    static std::string GetLocalPathDic(const std::vector<std::string>& names);
    static std::string GetLocalPathCache(const std::vector<std::string>& names);  // "bin/"
    static std::string GetLocalPathTmp(const std::vector<std::string>& names);    // "tmp/"
    static std::string GetLocalPathCacheApp(
        const std::vector<std::string>& names);  // "cache/data/app/"
    static std::string GetLocalPathCacheSwiper(const std::vector<std::string>& names);
    static std::string GetLocalPathCacheAppList(const std::vector<std::string>& names);
    static std::string GetLoacalPathCacheAppInstall(const std::vector<std::string>& names);
    static std::string GetLocalPathTmpApp(const std::vector<std::string>& names);

    // Where the file at a web address is kept: with bCpt the cache folder + the address's file
    // name without extension + ".bin", else the cache folder + the address's path. Empty when
    // the address would place the file outside the folder ("..", "." or a linked folder that
    // leads out).
    static std::string GetLocalPathCacheFull(std::string_view url);
    static std::string GetLocalPathCacheFullNet(std::string_view url);  // with "file://"
    static std::string GetLocalPathTmpFull(std::string_view url);
    static std::string GetLocalPathTmpFullNet(std::string_view url);
    // Whether `path` lies inside `folder` once links are followed.
    static bool IsInsideFolder(const std::string& folder, const std::string& path);

    // The non-empty names joined by "/".
    static std::string CombinePath(const std::vector<std::string>& names);
    // Up to and including the last sep (empty without one).
    static std::string GetFileParent(std::string_view path, std::string_view sep = "/");
    // The full path of the parent folder.
    static std::string GetFileDirectory(const std::string& path);
    // After the last sep (the whole text without one).
    static std::string GetFileName(std::string_view path, std::string_view sep = "/");
    // After the last sep (empty without one); WithDot from the sep on.
    static std::string GetFileExt(std::string_view path, std::string_view sep = ".");
    static std::string GetFileExtWithDot(std::string_view path, std::string_view sep = ".");
    // After the last sep, cut at the first ".".
    static std::string GetFileNameNotExt(std::string_view path, std::string_view sep = "/");
    // A "file://" address as a local path (other texts unchanged).
    static std::string GetNetFileLocalPath(std::string_view path);
    // "/data/pic.png" -> "/data/pic_png" + strMetaExt.
    static std::string GetMataFilePath(const std::string& path);

    static bool DirectoryExist(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    static bool DeleteDirectory(const std::string& path);
    static bool CreateEmptyFile(const std::string& path);
    static bool DeleteFile(const std::string& path);
    static bool FileExist(const std::string& path);
    // Bytes, -1 when missing; "1.5MB" (one decimal), empty when missing.
    static std::int64_t GetFileSize(const std::string& path);
    static std::string GetFileSizeMB(const std::string& path);
    // The sizes of all files in the folder and its subfolders, 0 when missing.
    static std::int64_t GetDirectoryLength(const std::string& path);
    static std::string GetDirectoryLengthMB(const std::string& path);
    // Creates the target's folder and replaces an existing target.
    static bool MoveFile(const std::string& from, const std::string& to);
    static bool MoveFileAndDeleteMeta(const std::string& from, const std::string& to);
    static bool DeleteFileAndMeta(const std::string& path);
    static bool DeleteFileMeta(const std::string& path);

    // Files whose names match the pattern ("*" and "?") and end with strExt, in the folder or
    // (subDirectory) all its subfolders, sorted; empty for a missing folder.
    static std::vector<std::string> ListFiles(const std::string& path, const std::string& strExt,
                                              const std::string& patten, bool subDirectory);
    static std::vector<std::string> ListAllFiles(const std::string& path, const std::string& patten,
                                                 bool subDirectory);
    // Adds the matches of the folder and all its subfolders to arrayList.
    static void ListFiles(const std::string& path, std::vector<std::string>& arrayList,
                          const std::string& strExt, const std::string& patten);

    // Written at once (atomically: the old content or the new, never a torn file). `ac` gets
    // "Write tex finish" / "Write text finish", `acError` the reason.
    static void SaveBytesToLocal(const std::string& filePath, const Bytes& byteFile,
                                 MessageCallback acError, MessageCallback ac);
    static void SaveTextToLocal(const std::string& filePath, const std::string& strText,
                                MessageCallback acError, MessageCallback ac);
    static void SaveMetaTextToLocal(const std::string& dataPath, const std::string& strText,
                                    MessageCallback acError, MessageCallback ac);
    // Written on the background thread; "Save file finish", or "save file path error " and
    // the reason, in a later frame.
    static void SaveBytesToLocalAsync(const std::string& filePath, const Bytes& byteFile,
                                      MessageCallback acError, MessageCallback ac);
    // The tree in its compact form; false when it could not be written.
    static bool SaveJsonToFile(const nlohmann::json& json, const std::string& filePath);

    // `ac`(bytes, "load find finish"); a missing file (none, "file not exist"); a failure
    // (none, "load file error: " + reason). Exactly one answer, at once.
    static void LoadBytesFromLocal(const std::string& filePath, BytesCallback ac);
    static void LoadTextFromLocal(const std::string& filePath, TextCallback ac);
    // None for a missing or unreadable file (logged).
    static std::optional<std::string> LoadTextFromLocal(const std::string& filePath);
    static void LoadVersionTextFromLocal(const std::string& dataPath, TextCallback ac);
    // Read on the background thread: (bytes, "Load file finish", json) or (none, "Load file
    // error " + reason, json) in a later frame.
    static void GetBytesFormLocalAsync(const std::string& filePath, BytesJsonCallback ac,
                                       const nlohmann::json& json);

    // The child `strName` of transParent; made from the template strPath + strName when there
    // is none yet (an existing one is returned unchanged, logged as "view exist"). Null when
    // the template is missing.
    static engine::GameObject* InstanceView(engine::GameObject* transParent,
                                            const std::string& strPath, const std::string& strName);
    // The same, but an existing child makes nothing (logged "view exist") and `ac` is not
    // called; a new one is passed to `ac`.
    static void InstanceView(engine::GameObject* transParent, const std::string& strPath,
                             const std::string& strName, ObjectCallback ac);
    // A new child named strName from strPath + strName, whether or not one exists.
    static engine::GameObject* InstanceViewRepeat(engine::GameObject* transParent,
                                                  const std::string& strPath,
                                                  const std::string& strName);
    // A new child from the template, keeping the template's name and placement.
    static engine::GameObject* InstanceUITemplateFull(engine::GameObject* TranParent,
                                                      const std::string& templatePath);
    static engine::GameObject* InstanceUITemplate(engine::GameObject* TranParent,
                                                  const std::string& templatePath);
    static engine::GameObject* InstanceTemplate(engine::GameObject* TranParent,
                                                const std::string& templatePath);
    // Named templateName; none (logged "object exist") when the parent has a child of that
    // name.
    static engine::GameObject* InstanceTemplate(engine::GameObject* TranParent,
                                                const std::string& templatePath,
                                                const std::string& templateName);

    // A new child "Grid" from the template, made the content of the scroll view on the parent
    // (or, without one, on the parent's parent).
    static engine::GameObject* InstanceGridTemplate(engine::GameObject* TranParent,
                                                    const std::string& scrollViewPath);
    // A new item from the template (keeping its name). First the parent grows by one cell of
    // its grid along x (strDirection "x") or y: to one cell when it was smaller, otherwise by
    // cell plus spacing. A parent without a grid keeps its size.
    static engine::GameObject* InstanceScrollViewItemTemplate(engine::GameObject* tranParent,
                                                              const std::string& templatePath,
                                                              const std::string& strDirection);
    // A new item named after the template, "_" and its index among the parent's children.
    static engine::GameObject* InstanceScrollViewItemTemplate(engine::GameObject* tranParent,
                                                              const std::string& templatePath);

    // The same operations, also attaching a T to the new object and passing it to `ac`
    // (returned too; null when nothing was made).
    template <class T>
    static T* InstanceView(engine::GameObject* transParent, const std::string& strPath,
                           const std::string& strName, engine::Callback<void(T*)> ac) {
        if (ExistingView(transParent, strName))
            return nullptr;
        return Attach<T>(InstanceViewRepeat(transParent, strPath, strName), ac);
    }
    // With acExist: an existing view makes nothing and acExist gets its T (null when it has
    // none).
    template <class T>
    static T* InstanceView(engine::GameObject* transParent, const std::string& strPath,
                           const std::string& strName, engine::Callback<void(T*)> ac,
                           engine::Callback<void(T*)> acExist) {
        if (engine::GameObject* existing = ExistingView(transParent, strName)) {
            acExist(existing->GetComponent<T>());
            return nullptr;
        }
        return Attach<T>(InstanceViewRepeat(transParent, strPath, strName), ac);
    }
    template <class T>
    static T* InstanceViewRepeat(engine::GameObject* transParent, const std::string& strPath,
                                 const std::string& strName, engine::Callback<void(T*)> ac) {
        return Attach<T>(InstanceViewRepeat(transParent, strPath, strName), ac);
    }
    template <class T>
    static T* InstanceTemplate(engine::GameObject* TranParent, const std::string& templatePath,
                               engine::Callback<void(T*)> ac) {
        return Attach<T>(InstanceTemplate(TranParent, templatePath), ac);
    }
    template <class T>
    static T* InstanceTemplate(engine::GameObject* TranParent, const std::string& templatePath,
                               const std::string& templateName, engine::Callback<void(T*)> ac) {
        return Attach<T>(InstanceTemplate(TranParent, templatePath, templateName), ac);
    }
    template <class T>
    static T* InstanceGridTemplate(engine::GameObject* TranParent,
                                   const std::string& scrollViewPath,
                                   engine::Callback<void(T*)> ac) {
        return Attach<T>(InstanceGridTemplate(TranParent, scrollViewPath), ac);
    }
    template <class T>
    static T* InstanceScrollViewItem(engine::GameObject* tranParent,
                                     const std::string& templatePath,
                                     const std::string& strDirection,
                                     engine::Callback<void(T*)> ac) {
        return Attach<T>(InstanceScrollViewItemTemplate(tranParent, templatePath, strDirection),
                         ac);
    }

    // Adds a listener for that pointer event to the object (and the trigger when missing).
    static void AddEventTrigger(engine::GameObject* objTraget, engine::EventTriggerType eventType,
                                PointerCallback callbackFunc);
    // The button at the path under tranParent, with `ac` added to its clicks; null when none.
    static engine::Button* GetButtonComponent(engine::GameObject* tranParent,
                                              const std::string& strPath,
                                              engine::Callback<void()> ac);

    // The picture as JPEG, written at once ("Write tex finish" / the reason).
    static void SaveTextureToLocalJPG(const std::string& filePath, const engine::Texture2D& texFile,
                                      MessageCallback acError, MessageCallback ac);
    // Encoded and written on the background thread; a failure is logged.
    static void SaveImageJPGAsync(const std::string& strImagePath, const engine::Texture2D& tex);
    static void SaveImagePNGAsync(const std::string& strImagePath, const engine::Texture2D& tex);
    // The picture in a PNG or JPEG file as RGBA pixels (RGB24: every pixel opaque); null when
    // the file is missing or no picture.
    static std::unique_ptr<engine::Texture2D> GetTextureRGBA32FormLocal(
        const std::string& filePath);
    static std::unique_ptr<engine::Texture2D> GetTextureRGB24FormLocal(const std::string& filePath);

    // A sprite of the whole PNG picture in the file (drawn about its centre); none when the
    // file is missing or no PNG.
    static std::shared_ptr<const engine::Sprite> GetSpriteFormLocal(const std::string& filePath);

    // Packaged resources by path: the text (empty when missing), the picture, the clip.
    static std::string LoadResourceText(const std::string& path);
    static std::shared_ptr<const engine::Sprite> LoadResourceTexture(const std::string& path);
    // Loaded in a later frame and answered (guarded) with the asset, or none when missing;
    // for bytes, the bytes of a text resource.
    static void LoadResourceAudioClipAnsy(const std::string& path, ClipCallback callback);
    static void LoadResourceByteAnsy(const std::string& strFilePath,
                                     BytesResourceCallback callback);

    void SetUserName(std::string name) { sUserName = std::move(name); }
    const std::string& GetUserName() const { return sUserName; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The live child of that name (logged "view exist"), else null.
    static engine::GameObject* ExistingView(engine::GameObject* parent, const std::string& name);
    template <class T>
    static T* Attach(engine::GameObject* made, const engine::Callback<void(T*)>& ac) {
        if (!made)
            return nullptr;
        T* component = made->AddComponent<T>();
        ac(component);
        return component;
    }

    // Runs `load` in a later frame on the live instance's routines (at once without one, so
    // the caller is answered either way).
    static void Later(std::function<void()> load);
    engine::Routine LoadLater(std::function<void()> load);
};

}  // namespace Nodo
