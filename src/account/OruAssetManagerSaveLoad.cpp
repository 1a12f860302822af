// Saving and loading of OruAssetManager, at once or on the background file thread.
#include "account/OruAssetManager.h"

#include "account/OruLocalFileWorker.h"
#include "content/AtomicFile.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace Nodo {

namespace {

using cardmath::AtomicFile;

// The jobs on their way; a finished one is dropped when the next one starts (never from
// inside its own callback).
std::vector<std::unique_ptr<OruLocalFileWorker>>& Running() {
    // Holds the workers because the calls that start them return at once and keep nothing. There
    // is no lock, so these calls have to come from one thread.
    static std::vector<std::unique_ptr<OruLocalFileWorker>> running;
    return running;
}

// A worker whose Start fails is not kept and is destroyed on return. The last finished worker
// stays in the list until another job comes along.
void Run(std::unique_ptr<OruLocalFileWorker> worker) {
    auto& running = Running();
    std::erase_if(running, [](const auto& w) { return !w->IsBusy(); });
    if (worker->Start())
        running.push_back(std::move(worker));
}

// Writes before it returns and then calls one of the two callbacks: ac with the fixed text, or
// acError with the reason.
void Save(const std::string& filePath, const std::string& content, const char* finished,
          const OruAssetManager::MessageCallback& acError,
          const OruAssetManager::MessageCallback& ac) {
    std::string error;
    if (AtomicFile::Write(filePath, content, AtomicFile::Access::Shared, &error))
        ac(finished);
    else
        acError(error);
}

// One answer: the bytes, "file not exist", or the reason it could not be read.
template <class Callback>
void Load(const std::string& filePath, const Callback& ac) {
    // Tested first so that a missing file gets its own fixed message instead of a read error.
    if (!OruAssetManager::FileExist(filePath)) {
        ac(std::nullopt, "file not exist");
        return;
    }
    std::string error;
    std::optional<std::string> bytes = AtomicFile::Read(filePath, &error);
    // Tests whether there is a value, not whether it has content: an empty file is a success with
    // zero bytes.
    if (bytes)
        ac(bytes, "load find finish");
    else
        ac(std::nullopt, "load file error: " + error);
}

}  // namespace

void OruAssetManager::SaveBytesToLocal(const std::string& filePath, const Bytes& byteFile,
                                       MessageCallback acError, MessageCallback ac) {
    Save(filePath, byteFile, "Write tex finish", acError, ac);
}

void OruAssetManager::SaveTextToLocal(const std::string& filePath, const std::string& strText,
                                      MessageCallback acError, MessageCallback ac) {
    Save(filePath, strText, "Write text finish", acError, ac);
}

// Only the meta file that belongs to dataPath is written; the data file is not touched.
void OruAssetManager::SaveMetaTextToLocal(const std::string& dataPath, const std::string& strText,
                                          MessageCallback acError, MessageCallback ac) {
    SaveTextToLocal(GetMataFilePath(dataPath), strText, std::move(acError), std::move(ac));
}

void OruAssetManager::SaveBytesToLocalAsync(const std::string& filePath, const Bytes& byteFile,
                                            MessageCallback acError, MessageCallback ac) {
    // Done on the caller's thread before the job starts. The result is not looked at, and only
    // this asynchronous way of saving bytes makes the folder here.
    CreateDirectory(GetFileParent(filePath));
    // Unowned: the worker holds them; what they call is the caller's own, owner-bound.
    auto done = OruLocalFileWorker::MessageCallback::Unowned(
        [ac](const std::string&) { ac("Save file finish"); });
    auto failed = OruLocalFileWorker::MessageCallback::Unowned(
        [acError](const std::string& error) { acError("save file path error " + error); });
    auto worker = std::make_unique<OruLocalFileWorker>(filePath, byteFile, failed, done);
    Run(std::move(worker));
}

// The picture is encoded on the calling thread. When that fails, acError gets the reason and the
// return comes before Save, so an existing file stays as it was.
void OruAssetManager::SaveTextureToLocalJPG(const std::string& filePath,
                                            const engine::Texture2D& texFile,
                                            MessageCallback acError, MessageCallback ac) {
    std::string error;
    auto encoded = engine::ImageCodec::Current().Encode(texFile, engine::ImageFormat::Jpeg, &error);
    if (!encoded) {
        acError(error);
        return;
    }
    Save(filePath, *encoded, "Write tex finish", acError, ac);
}

namespace {

// The caller hears nothing back: success is silent, as the last argument is null, and a failure
// only reaches the log.
void SavePictureAsync(const std::string& path, const engine::Texture2D& tex,
                      engine::ImageFormat format) {
    auto logged = OruLocalFileWorker::MessageCallback::Unowned(
        [path](const std::string& error) { engine::Log::Error("save image error ", error); });
    // The job gets its own Texture2D, so the caller's need not outlive this call.
    Run(std::make_unique<OruLocalFileWorker>(path, std::make_shared<engine::Texture2D>(tex), format,
                                             logged, nullptr));
}

// Gives null when the file is missing or cannot be read, without logging why; otherwise the result
// is whatever the codec returns.
std::unique_ptr<engine::Texture2D> Decoded(const std::string& filePath) {
    if (!OruAssetManager::FileExist(filePath))
        return nullptr;
    auto bytes = AtomicFile::Read(filePath);
    return bytes ? engine::ImageCodec::Current().Decode(*bytes) : nullptr;
}

}  // namespace

void OruAssetManager::SaveImageJPGAsync(const std::string& strImagePath,
                                        const engine::Texture2D& tex) {
    SavePictureAsync(strImagePath, tex, engine::ImageFormat::Jpeg);
}

void OruAssetManager::SaveImagePNGAsync(const std::string& strImagePath,
                                        const engine::Texture2D& tex) {
    SavePictureAsync(strImagePath, tex, engine::ImageFormat::Png);
}

std::unique_ptr<engine::Texture2D> OruAssetManager::GetTextureRGBA32FormLocal(
    const std::string& filePath) {
    return Decoded(filePath);
}

// The picture keeps four bytes per pixel despite the name; only the fourth byte of each is
// changed, which makes the picture opaque.
std::unique_ptr<engine::Texture2D> OruAssetManager::GetTextureRGB24FormLocal(
    const std::string& filePath) {
    auto picture = Decoded(filePath);
    if (picture) {
        auto& pixels = picture->mutablePixels();
        // Two pixels take 8 bytes, so the loop sets bytes 3 and 7 and leaves the colours alone.
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        picture->Apply();
    }
    return picture;
}

// dump() writes compact text without indents. It throws on a string that is not valid UTF-8, and
// does so before the file is touched.
bool OruAssetManager::SaveJsonToFile(const nlohmann::json& json, const std::string& filePath) {
    return AtomicFile::Write(filePath, json.dump());
}

// Despite the callback this is not a background load: ac is called before the method returns. The
// same goes for the text version below.
void OruAssetManager::LoadBytesFromLocal(const std::string& filePath, BytesCallback ac) {
    Load(filePath, ac);
}

void OruAssetManager::LoadTextFromLocal(const std::string& filePath, TextCallback ac) {
    Load(filePath, ac);
}

// The version without a callback: the reason for a failure goes to the log and the caller gets no
// value. An empty file still gives a value, an empty text.
std::optional<std::string> OruAssetManager::LoadTextFromLocal(const std::string& filePath) {
    std::string error;
    std::optional<std::string> text = AtomicFile::Read(filePath, &error);
    if (!text)
        engine::Log::Error("load text error: ", error);
    return text;
}

// Reads the meta file that SaveMetaTextToLocal writes for the same dataPath.
void OruAssetManager::LoadVersionTextFromLocal(const std::string& dataPath, TextCallback ac) {
    LoadTextFromLocal(GetMataFilePath(dataPath), std::move(ac));
}

// The json is not used for loading. It is copied into the callback and handed back unchanged on
// success and failure alike, so the caller can tell which request was answered.
void OruAssetManager::GetBytesFormLocalAsync(const std::string& filePath, BytesJsonCallback ac,
                                             const nlohmann::json& json) {
    auto loaded = OruLocalFileWorker::LoadCallback::Unowned(
        [ac, json](const std::optional<Bytes>& bytes, const std::string& error) {
            if (bytes)
                ac(bytes, "Load file finish", json);
            else
                ac(std::nullopt, "Load file error " + error, json);
        });
    Run(std::make_unique<OruLocalFileWorker>(filePath, std::move(loaded)));
}

}  // namespace Nodo
