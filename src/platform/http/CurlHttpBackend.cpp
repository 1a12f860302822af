/*
 * Runs HTTP requests side by side on one curl multi handle. Start sets up an easy handle inside a
 * Transfer, files it under a fresh id and adds it to the multi handle; Poll then drives the work,
 * during which OnHeader and OnBody write into that Transfer's response. Poll matches each
 * completion to its Transfer by id, moves the response out and drops the entry. Requests that fail
 * to start wait in m_failed, so their errors arrive through Poll as well. An easy handle has to
 * leave the multi handle before its Transfer is destroyed.
 */
#include "platform/http/CurlHttpBackend.h"

#include <curl/curl.h>

#include <mutex>
#include <string>
#include <utility>

namespace cardmath::http {

// Curl holds raw pointers to response, errorText and headers, so a Transfer must stay at one
// address while its handle lives; the map therefore stores it by unique_ptr.
struct CurlHttpBackend::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    engine::HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};

    // The handle goes before the header list it refers to. Freeing a null list does nothing.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// Called once for each piece of the body, hence the append. Returning any other count would make
// curl abort the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<engine::HttpResponse*>(user)->body.append(data, size * count);
    return size * count;
}

// Curl passes one whole header line at a time, without a terminating null. "Content-Type:
// text/html" is stored as "Content-Type" and "text/html"; the blank line that ends the headers has
// no colon and is skipped. Repeated names stay separate entries.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* response = static_cast<engine::HttpResponse*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // A new status line (after "100 Continue") starts the headers over.
    if (line.rfind("HTTP/", 0) == 0) {
        response->headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        std::size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
            ++start;
        response->headers.emplace_back(line.substr(0, colon), line.substr(start));
    }
    return size * count;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

CurlHttpBackend::CurlHttpBackend(std::string caFile) : m_caFile(std::move(caFile)) {
    // Curl's global set-up is done once per process, before the first handle is made, however many
    // backends exist.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

// Curl wants this order: detach the easy handles, free them, then free the multi handle.
CurlHttpBackend::~CurlHttpBackend() {
    for (auto& [id, transfer] : m_transfers)
        curl_multi_remove_handle(Multi(m_multi), transfer->easy);
    m_transfers.clear();
    curl_multi_cleanup(Multi(m_multi));
}

CurlHttpBackend::Id CurlHttpBackend::Start(engine::HttpRequest request) {
    // A request that fails to start uses up an id too, so its error can be matched to it.
    const Id id = ++m_next;
    auto transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    if (!easy) {
        transfer->response.error = "cannot create a transfer";
        m_failed.emplace_back(id, std::move(transfer->response));
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (!m_caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_caFile.c_str());
    // Clears the default certificate directory as well; otherwise authorities found there would be
    // accepted beside those in the file.
    if (!m_caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    // Curl measures a stall in whole seconds, so the time is rounded up: 1500 ms gives (1500 +
    // 999) / 1000 = 2. Rounding down would turn 500 ms into 0, which switches the check off.
    if (request.stallTimeoutMs > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>((request.stallTimeoutMs + 999) / 1000));
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->response);
    // The id itself is stored in the pointer value; nothing is allocated or dereferenced.
    curl_easy_setopt(easy, CURLOPT_PRIVATE,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    if (request.method == engine::HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy below: without it curl would measure the body as a
        // C string and stop at the first null byte. The copy is needed because the request is gone
        // when Start returns.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    // A body over 1 KiB would otherwise wait up to a second for "100 Continue".
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    // Curl does not copy this list, so the Transfer owns it until the handle is freed.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK) {
        transfer->response.error = "cannot start the transfer";
        m_failed.emplace_back(id, std::move(transfer->response));
        return id;
    }
    m_transfers.emplace(id, std::move(transfer));
    return id;
}

// Adds to out without clearing it. Failed starts are delivered first, even when no transfer is
// running.
void CurlHttpBackend::Poll(Finished& out) {
    for (auto& entry : m_failed)
        out.push_back(std::move(entry));
    m_failed.clear();
    if (m_transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        const Id id = static_cast<Id>(reinterpret_cast<std::uintptr_t>(privateData));
        auto found = m_transfers.find(id);
        if (found == m_transfers.end())
            continue;
        Transfer& transfer = *found->second;
        engine::HttpResponse& response = transfer.response;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Read now, because the message is no longer valid once its handle is removed below.
        const CURLcode result = message->data.result;
        // A transport error takes curl's detailed text if there is one, else the general text for
        // the code. A status of 400 or more is an error too, but its headers and body are still
        // delivered. Anything else is ok, including a 302.
        if (result != CURLE_OK) {
            response.error =
                transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
        } else if (response.status >= 400) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.ok = true;
        }
        curl_multi_remove_handle(Multi(m_multi), transfer.easy);
        out.emplace_back(id, std::move(response));
        m_transfers.erase(found);
    }
}

// Clears the id from both places it can wait in, so no later Poll reports it. An unknown or
// already reported id is ignored.
void CurlHttpBackend::Cancel(Id id) {
    std::erase_if(m_failed, [id](const auto& entry) { return entry.first == id; });
    auto found = m_transfers.find(id);
    if (found == m_transfers.end())
        return;
    curl_multi_remove_handle(Multi(m_multi), found->second->easy);
    m_transfers.erase(found);
}

// False for an id that finished, was cancelled or never started. A content length curl does not
// know is passed on as -1.
bool CurlHttpBackend::Progress(Id id, engine::HttpProgress& out) const {
    auto found = m_transfers.find(id);
    if (found == m_transfers.end())
        return false;
    CURL* easy = found->second->easy;
    curl_off_t value = 0;
    if (curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &value) == CURLE_OK)
        out.received = value;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &value) == CURLE_OK)
        out.expected = value;
    if (curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &value) == CURLE_OK)
        out.sent = value;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &value) == CURLE_OK)
        out.toSend = value;
    return true;
}

}  // namespace cardmath::http
