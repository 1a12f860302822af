/*
 * Carries a transfer from StartDownLoad to its Completed callback. A GET goes straight to Send,
 * while a POST goes through the subclass's Upload, which builds the body. OnReply passes a
 * complete reply to the subclass's Received; failure and cancellation go to Finish, which records
 * the state and makes the call. m_busy spans the whole transfer, including what a subclass does
 * around the request, while m_sending covers just the HTTP request in flight.
 */
#include "account/DownLoader.h"

#include "account/DateDownLoader.h"
#include "account/FileDownLoader.h"
#include "account/OruUtilManager.h"
#include "account/ServiceSettings.h"
#include "account/StringDownLoader.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

namespace Nodo {

DownLoader::~DownLoader() {
    // m_request names a live request just while m_sending is set, hence the test.
    if (m_sending)
        engine::HttpDispatcher::Current().Cancel(m_request);
}

void DownLoader::StartDownLoad(const std::string& uri) {
    StartDownLoad(uri, DownloadMethod::GET, {});
}

void DownLoader::StartDownLoad(const std::string& uri, DownloadMethod method,
                               const std::string& data) {
    if (m_busy) {
        engine::Log::Warning("download busy, not started: ", LoggedAddress(uri));
        return;
    }
    m_busy = true;
    m_uri = uri;
    m_method = method;
    resultState = DownloadState::LOADING;
    resultValue.clear();
    loadProgress = 0;
    engine::Log::Info("download: ", LoggedAddress(uri));
    if (method == DownloadMethod::POST)
        Upload(uri, data);
    else
        Send(uri, DownloadMethod::GET, {}, 0);
}

void DownLoader::CancelDownload() {
    if (!m_busy)
        return;
    if (m_sending)
        engine::HttpDispatcher::Current().Cancel(m_request);
    m_sending = false;
    // The subclass's own work has to stop before Finish runs Completed, because that callback may
    // start a new transfer on this object.
    StopOwnWork();
    engine::Log::Info("download cancelled: ", LoggedAddress(m_uri));
    Finish(DownloadState::CANCEL);
}

std::string DownLoader::LoggedAddress(const std::string& uri) {
    std::string address = uri.substr(0, uri.find_first_of("?#"));
    const std::size_t scheme = address.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = std::min(address.find('/', hostStart), address.size());
    const std::size_t at = address.rfind('@', hostEnd);
    if (at != std::string::npos && at >= hostStart)
        address.erase(hostStart, at + 1 - hostStart);
    return address;
}

void DownLoader::Send(const std::string& uri, DownloadMethod method, std::string body,
                      std::size_t declaredLength) {
    engine::HttpRequest request;
    request.url = uri;
    request.method = method == DownloadMethod::POST ? engine::HttpRequest::Method::Post
                                                    : engine::HttpRequest::Method::Get;
    if (method == DownloadMethod::POST) {
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"ContentLength", std::to_string(declaredLength)}};
        request.body = std::move(body);
    }
    request.connectTimeoutMs = ServiceSettings::connectTimeoutMs;
    request.timeoutMs = ServiceSettings::downloadTimeoutMs;
    request.stallTimeoutMs = ServiceSettings::downloadStallMs;
    m_sending = true;
    m_request = engine::HttpDispatcher::Current().Send(
        std::move(request),
        engine::Bind(m_life, [this](const engine::HttpResponse& response) { OnReply(response); }),
        engine::Bind(m_life,
                     [this](const engine::HttpProgress& progress) { OnProgress(progress); }));
}

void DownLoader::OnReply(const engine::HttpResponse& response) {
    m_sending = false;
    if (!response.ok) {
        engine::Log::Warning("download failed: ", LoggedAddress(m_uri), " ", response.error);
        Finish(DownloadState::NET_ERROR);
        return;
    }
    // A reply shorter (or longer) than it said is not the file that was asked for.
    const std::string length = response.Header("Content-Length");
    if (!length.empty() && length != std::to_string(response.body.size())) {
        engine::Log::Warning("download cut short: ", LoggedAddress(m_uri));
        Finish(DownloadState::NET_ERROR);
        return;
    }
    // The downloader stays busy until the subclass calls Finish; a Received that never did so
    // would block later downloads.
    Received(response.body);
}

void DownLoader::OnProgress(const engine::HttpProgress& progress) {
    const bool upload = m_method == DownloadMethod::POST;
    const std::int64_t done = upload ? progress.sent : progress.received;
    const std::int64_t total = upload ? progress.toSend : progress.expected;
    // Without a known total the last percentage stays. 50 of 200 bytes gives 25, and 250 of 200
    // would give 125 but is clamped to 100.
    if (total > 0)
        loadProgress =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(done * 100 / total, 0, 100));
}

void DownLoader::Finish(DownloadState state) {
    // Flag and state are settled before the callback runs, since a StartDownLoad made from it
    // would be refused while m_busy is set.
    m_busy = false;
    resultState = state;
    if (state == DownloadState::SUCCEED)
        loadProgress = 100;
    // Copied: the callback may start another transfer on this downloader.
    engine::Callback<void()> completed = Completed;
    OruUtilManager::TryCatch([&] { completed(); });
}

std::unique_ptr<DownLoader> DownloaderFactory::CreateDownloader(DownloaderType type) {
    switch (type) {
        case DownloaderType::FILE:
            return std::make_unique<FileDownLoader>();
        case DownloaderType::STRING:
            return std::make_unique<StringDownLoader>();
        case DownloaderType::DATA:
            return std::make_unique<DateDownLoader>();
    }
    return nullptr;
}

}  // namespace Nodo
