/*
 * Connects the HTTP server to the API service and the teacher pages. A request first meets
 * Unserved, which turns down unknown paths, and then Handle, which builds an ApiRequest, passes it
 * to one of the two services and converts the reply or the exception into a response. Run starts a
 * janitor thread that purges expired rows and then serves on the calling thread; Stop sets the
 * flag shared with the janitor under m_mutex and stops the server. Bind must come before Run.
 */
#include "ApiServer.h"

#include "ApiService.h"
#include "Cores.h"
#include "HttpServer.h"
#include "Log.h"
#include "PasswordHasher.h"
#include "Settings.h"
#include "Storage.h"
#include "common/JsonEnvelope.h"
#include "teacher/TeacherSite.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

namespace cardmath::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

const char* ErrorText(int httpStatus) {
    switch (httpStatus) {
        case 400:
            return "bad request";
        case 404:
            return "unknown endpoint";
        case 408:
            return "the request took too long";
        case 413:
            return "the request is too large";
        case 414:
            return "the address is too long";
        case 431:
            return "the request headers are too large";
        case 503:
            return "the server is busy";
        default:
            return "the request failed";
    }
}

// Errors leave in the same JSON envelope as API replies, with no-store so that a cache does not
// repeat them later.
HttpResponse Envelope(int httpStatus, const std::string& text) {
    HttpResponse response;
    response.status = httpStatus;
    response.contentType = kJson;
    response.body = JsonEnvelope::WithText(status::kFail, text);
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

// Behind the trusted proxy the client is the entry it appended to X-Forwarded-For, the
// last one (what a client sent itself comes before it); from anywhere else the header is
// the client's word and ignored.
std::string ClientAddress(const HttpRequest& http, const std::string& trustedProxy) {
    if (trustedProxy.empty() || http.peer != trustedProxy) {
        return http.peer;
    }
    std::string forwarded;
    for (const auto& [name, value] : http.headers) {
        // Header names ignore case, and the length test makes the 15-character comparison an exact
        // match. When the header occurs more than once, the last one is used.
        if (name.size() == 15 && strncasecmp(name.c_str(), "X-Forwarded-For", 15) == 0) {
            forwarded = value;
        }
    }
    const auto comma = forwarded.rfind(',');
    // For "a, b" the comma is at 1, so first and last are both 3 and the result is "b". A header
    // that is absent, blank or ends in a comma leaves nothing after it, and the peer address is
    // used.
    const auto first = forwarded.find_first_not_of(' ', comma == std::string::npos ? 0 : comma + 1);
    const auto last = forwarded.find_last_not_of(' ');
    if (first == std::string::npos || last < first) {
        return http.peer;
    }
    return forwarded.substr(first, last - first + 1);
}

HttpResponse Answer(const ApiReply& reply) {
    HttpResponse response;
    response.status = reply.httpStatus;
    response.contentType = reply.contentType.empty() ? kJson : reply.contentType;
    response.body = reply.body;
    if (!reply.setCookie.empty()) {
        response.headers.emplace_back("Set-Cookie", reply.setCookie);
    }
    // A reply may bring its own Cache-Control; no-store is added only when it has none, so the two
    // do not contradict each other. The name is compared with exact case.
    bool cacheControl = false;
    for (const auto& header : reply.headers) {
        response.headers.push_back(header);
        cacheControl = cacheControl || header.first == "Cache-Control";
    }
    if (!cacheControl) {
        response.headers.emplace_back("Cache-Control", "no-store");
    }
    return response;
}

HttpLimits LimitsOf(const Settings& settings) {
    HttpLimits limits;
    limits.requestTimeout = std::chrono::seconds(settings.requestTimeoutSeconds);
    limits.maxConnections = settings.maxConnections;
    limits.maxConnectionsPerAddress = settings.maxConnectionsPerAddress;
    limits.workerThreads = settings.threads;
    // Zero or less means choose by machine: half the usable cores, held between 1 and 4. One core
    // gives 0 and is raised to 1, six give 3, sixteen give 8 and are cut to 4.
    limits.ioThreads =
        settings.ioThreads > 0 ? settings.ioThreads : std::clamp(UsableCores() / 2, 1, 4);
    return limits;
}

}  // namespace

// The handler captures this and uses both services, so m_http is declared after them: it is built
// last and destroyed first. Settings, storage and log are held by reference and must outlive the
// server.
ApiServer::ApiServer(const Settings& settings, Storage& storage, Log& log, Clock clock)
    : m_settings(settings),
      m_storage(storage),
      m_log(log),
      m_clock(clock),
      m_service(std::make_unique<ApiService>(settings, storage, log, clock)),
      m_teacher(std::make_unique<TeacherSite>(settings, storage, log, clock)),
      m_http(std::make_unique<HttpServer>(
          LimitsOf(settings), [this](const HttpRequest& request) { return Handle(request); },
          [](const HttpRequest& request) { return Unserved(request); },
          [](int httpStatus) { return Envelope(httpStatus, ErrorText(httpStatus)); }, log)) {}

ApiServer::~ApiServer() {
    // Stop has to come before the join, because the janitor loops until m_stopping is set. The
    // thread is joinable only if Run was called, and destroying it unjoined would terminate the
    // process.
    Stop();
    if (m_janitor.joinable()) {
        m_janitor.join();
    }
}

std::optional<HttpResponse> ApiServer::Unserved(const HttpRequest& http) {
    const Part part = Served(http);
    // Served reports Api only for paths longer than the base path, so the substr start is within
    // range.
    if (part == Part::None ||
        (part == Part::Api &&
         !ApiService::Knows(std::string_view(http.path).substr(std::strlen(kBasePath))))) {
        return Envelope(404, ErrorText(404));
    }
    return std::nullopt;
}

ApiServer::Part ApiServer::Served(const HttpRequest& http) {
    if (http.method != "GET" && http.method != "POST") {
        return Part::None;
    }
    const std::string_view path = http.path;
    const std::string_view base = kBasePath;
    const std::string_view teacher = TeacherSite::kPrefix;
    // The path must be longer than the base: the bare base path names no endpoint and is not
    // served.
    if (path.size() > base.size() && path.substr(0, base.size()) == base) {
        return Part::Api;
    }
    // The prefix must end the path or be followed by '/', so a longer word that merely begins with
    // it does not reach the teacher pages.
    if (path.substr(0, teacher.size()) == teacher &&
        (path.size() == teacher.size() || path[teacher.size()] == '/')) {
        return Part::Teacher;
    }
    return Part::None;
}

HttpResponse ApiServer::Handle(const HttpRequest& http) {
    const Part part = Served(http);
    if (part == Part::None) {
        return Envelope(404, ErrorText(404));
    }
    const bool api = part == Part::Api;
    ApiRequest request;
    request.method = http.method;
    request.endpoint = api ? http.path.substr(std::strlen(kBasePath)) : std::string();
    // Served lets only GET and POST through, so anything that is not GET carries its form in the
    // body.
    request.form = http.method == "GET" ? http.query : http.body;
    request.cookie = http.Header("Cookie");
    request.path = http.path;
    request.peer = ClientAddress(http, m_settings.trustedProxy);
    try {
        return Answer(api ? m_service->Handle(request) : m_teacher->Handle(request));
    } catch (const PasswordHasher::Busy&) {
        m_log.Warning("request " + http.method + " " + http.path + " refused: hashing busy");
        return Envelope(503, ErrorText(503));
    } catch (const std::exception& e) {
        m_log.Error("request " + http.method + " " + http.path + " failed: " + e.what());
    } catch (...) {
        m_log.Error("request " + http.method + " " + http.path + " failed: unknown error");
    }
    // The exception text stays in the log; the client gets a fixed message.
    return Envelope(500, "server error");
}

int ApiServer::Bind() {
    return m_http->Bind(m_settings.listenAddress, m_settings.port);
}

void ApiServer::Run() {
    m_janitor = std::thread([this] {
        // The lock is dropped during Purge so that Stop need not wait for storage. A stop that
        // arrives meanwhile is not lost, because wait_for tests m_stopping before it sleeps. The
        // first purge runs at once, the next ones after 60 seconds each.
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            lock.unlock();
            Purge();
            lock.lock();
            m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_stopping; });
        }
    });
    m_http->Run();
}

void ApiServer::Stop() {
    {
        // The flag changes under the mutex, so the janitor cannot miss it between its test and its
        // wait; the inner scope frees the lock before the wake-up.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_http->Stop(std::chrono::seconds(m_settings.stopTimeoutSeconds));
}

bool ApiServer::running() const {
    return m_http->running();
}

void ApiServer::Purge() {
    // An exception leaving the janitor's thread would end the process, so a failed purge is logged
    // and tried again in the next round.
    try {
        const std::int64_t now = m_clock() / 1000;
        // The second cutoff uses the same window as Login, so failures that still count towards
        // the limit are kept.
        m_storage.PurgeExpired(now, now - m_settings.loginFailureWindowSeconds);
    } catch (const std::exception& e) {
        m_log.Error(std::string("purge failed: ") + e.what());
    }
}

}  // namespace cardmath::server
