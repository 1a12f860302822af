#pragma once

#include "engine/Callback.h"
#include "engine/HttpDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Nodo {

enum class DownloadState { LOADING = 0, SUCCEED = 1, CANCEL = 2, NET_ERROR = 3, SAVE_ERROR = 4 };
enum class DownloadMethod { GET = 0, POST = 1 };
enum class DownloaderType { FILE = 0, STRING = 1, DATA = 2 };

// One web transfer through the engine's HttpDispatcher, never blocking the frame loop:
// StartDownLoad, then Completed runs once on the frame loop with resultState set (SUCCEED,
// NET_ERROR, SAVE_ERROR for a file that could not be read or written, CANCEL). loadProgress
// follows the transfer (percent of the download, of the upload for a POST). A downloader
// destroyed mid-transfer drops it and calls nothing; so does one whose Completed owner is
// gone. Logs name the address without its query. Frame-loop thread only.
class DownLoader {
public:
    virtual ~DownLoader();
    DownLoader(const DownLoader&) = delete;
    DownLoader& operator=(const DownLoader&) = delete;

    engine::Callback<void()> Completed;
    DownloadState resultState = DownloadState::LOADING;
    // The kind's result: the file name, the text, or the reply bytes.
    std::string resultValue;
    std::int32_t loadProgress = 0;

    std::int32_t DownLoadProgress() const { return loadProgress; }
    // A GET of the address.
    void StartDownLoad(const std::string& uri);
    // A GET, or a POST of `data` as the kind sends it. Ignored (and logged) while busy.
    void StartDownLoad(const std::string& uri, DownloadMethod method, const std::string& data);
    // Drops the transfer; Completed runs at once with CANCEL.
    void CancelDownload();
    const std::string& GetResult() const { return resultValue; }
    bool IsBusy() const { return m_busy; }

    // The address as logs may show it: no user, query or fragment.
    static std::string LoggedAddress(const std::string& uri);

protected:
    DownLoader() = default;

    // A POST: builds the body and calls Send, or ends with Finish(SAVE_ERROR).
    virtual void Upload(const std::string& uri, const std::string& data) = 0;
    // A complete, successful reply: keeps the result and calls Finish.
    virtual void Received(std::string body) = 0;
    // Stops the kind's own work (a file job) when cancelled.
    virtual void StopOwnWork() {}

    void Send(const std::string& uri, DownloadMethod method, std::string body,
              std::size_t declaredLength);
    void Finish(DownloadState state);
    DownloadMethod method() const { return m_method; }
    const std::string& address() const { return m_uri; }

    engine::LifeAnchor m_life;

private:
    void OnReply(const engine::HttpResponse& response);
    void OnProgress(const engine::HttpProgress& progress);

    engine::HttpDispatcher::Id m_request = 0;
    bool m_sending = false;
    bool m_busy = false;
    DownloadMethod m_method = DownloadMethod::GET;
    std::string m_uri;
};

class DownloaderFactory {
public:
    // A FileDownLoader, StringDownLoader or DateDownLoader; none for another type.
    static std::unique_ptr<DownLoader> CreateDownloader(DownloaderType type);
};

}  // namespace Nodo
