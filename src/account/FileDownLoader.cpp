/*
 * Moves whole files for the DownLoader base. On an upload, a background worker reads the local
 * file and Send posts its bytes; on a download, Received picks a fresh name in the folder and a
 * worker writes the body there. Both directions share m_worker and report their outcome through
 * Finish. The worker callbacks are bound to m_life, and StopOwnWork cancels whichever worker is
 * current.
 */
#include "account/FileDownLoader.h"

#include "account/OruAssetManager.h"
#include "account/OruLocalFileWorker.h"
#include "engine/Log.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace Nodo {

namespace {

// .NET ticks: 100 ns steps since 0001-01-01.
std::int64_t NowTicks() {
    using namespace std::chrono;
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    // One tick is 100 ns, hence the division: one second is 1,000,000,000 ns, or 10,000,000 ticks.
    return kUnixEpochTicks + since.count() / 100;
}

constexpr std::size_t kMaxExtension = 16;

}  // namespace

FileDownLoader::FileDownLoader(std::string folder)
    : m_folder(folder.empty() ? OruAssetManager::GetLocalPathTmp({}) : std::move(folder)) {
    // The rest of the class joins paths as m_folder + name, so the folder must end with a slash.
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
}

// Defined here because the header only forward-declares OruLocalFileWorker, and unique_ptr needs
// the complete type to delete it.
FileDownLoader::~FileDownLoader() = default;

std::string FileDownLoader::filePath() const {
    // After a POST, resultValue names the uploaded file, which need not lie in m_folder, so no
    // path is built from it.
    return resultValue.empty() || method() == DownloadMethod::POST ? std::string()
                                                                   : m_folder + resultValue;
}

std::string FileDownLoader::SafeExtension(const std::string& uri) {
    // Cutting the query first keeps its dots and slashes out of the search: "a/b.tar.gz?x=1.png"
    // becomes "a/b.tar.gz", then "b.tar.gz", and yields ".gz".
    const std::string path = uri.substr(0, uri.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos)
        return {};
    const std::string ext = last.substr(dot + 1);
    if (ext.empty() || ext.size() > kMaxExtension)
        return {};
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // give for non-ASCII bytes.
    for (unsigned char c : ext)
        if (!std::isalnum(c))
            return {};
    return "." + ext;
}

std::string FileDownLoader::NewName(const std::string& extension) const {
    // The clock gives only a starting point: if 500.png or 500.png.tmp is taken, 501.png is tried
    // next.
    std::int64_t ticks = NowTicks();
    std::error_code ec;
    // Never an existing name (nor a link someone left there), nor its temporary.
    while (std::filesystem::exists(
               std::filesystem::symlink_status(m_folder + std::to_string(ticks) + extension, ec)) ||
           std::filesystem::exists(std::filesystem::symlink_status(
               m_folder + std::to_string(ticks) + extension + ".tmp", ec)))
        ++ticks;
    return std::to_string(ticks) + extension;
}

void FileDownLoader::Upload(const std::string& /*uri*/, const std::string& data) {
    m_upload = data;
    m_worker = std::make_unique<OruLocalFileWorker>(
        data,
        engine::Bind(m_life, [this](const std::optional<Bytes>& bytes, const std::string& error) {
            if (!bytes) {
                engine::Log::Warning("upload file not read: ", error);
                Finish(DownloadState::SAVE_ERROR);
                return;
            }
            const std::size_t length = bytes->size();
            Send(address(), DownloadMethod::POST, *bytes, length);
        }));
    m_worker->Start();
}

void FileDownLoader::Received(std::string body) {
    if (method() == DownloadMethod::POST) {
        resultValue = m_upload;
        Finish(DownloadState::SUCCEED);
        return;
    }
    OruAssetManager::CreateDirectory(m_folder);
    const std::string name = NewName(SafeExtension(address()));
    const std::string path = m_folder + name;
    // Checked after the folder is created and before any byte is written, with links followed.
    if (!OruAssetManager::IsInsideFolder(m_folder, path)) {
        Finish(DownloadState::SAVE_ERROR);
        return;
    }
    m_worker = std::make_unique<OruLocalFileWorker>(
        path, std::move(body),
        engine::Bind(m_life,
                     [this](const std::string& error) {
                         engine::Log::Warning("download not saved: ", error);
                         Finish(DownloadState::SAVE_ERROR);
                     }),
        engine::Bind(m_life, [this, name](const std::string&) {
            // Set only once the write has succeeded, and before Finish, so a SUCCEED state comes
            // with its file name.
            resultValue = name;
            Finish(DownloadState::SUCCEED);
        }));
    m_worker->Start();
}

void FileDownLoader::StopOwnWork() {
    if (m_worker)
        m_worker->Cancel();
    m_worker.reset();
}

}  // namespace Nodo
