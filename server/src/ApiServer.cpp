#include "ApiServer.h"

#include "ApiService.h"
#include "Log.h"
#include "Settings.h"
#include "Storage.h"
#include "common/JsonEnvelope.h"
#include "teacher/TeacherSite.h"

#include <httplib.h>

namespace cardmath::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::size_t kMaxBodyBytes = 16 * 1024;

const char* ErrorText(int httpStatus) {
    switch (httpStatus) {
        case 400:
            return "bad request";
        case 404:
            return "unknown endpoint";
        case 413:
            return "the request is too large";
        case 414:
            return "the address is too long";
        default:
            return "the request failed";
    }
}

void Answer(const ApiReply& reply, httplib::Response& res) {
    res.status = reply.httpStatus;
    if (!reply.setCookie.empty()) {
        res.set_header("Set-Cookie", reply.setCookie);
    }
    bool cacheControl = false;
    for (const auto& [name, value] : reply.headers) {
        res.set_header(name.c_str(), value);
        cacheControl = cacheControl || name == "Cache-Control";
    }
    if (!cacheControl) {
        res.set_header("Cache-Control", "no-store");
    }
    res.set_content(reply.body, reply.contentType.empty() ? kJson : reply.contentType.c_str());
}

}  // namespace

ApiServer::ApiServer(const Settings& settings, Storage& storage, Log& log, Clock clock)
    : m_settings(settings),
      m_storage(storage),
      m_log(log),
      m_clock(clock),
      m_service(std::make_unique<ApiService>(settings, storage, log, clock)),
      m_teacher(std::make_unique<TeacherSite>(settings, storage, log, clock)),
      m_http(std::make_unique<httplib::Server>()) {
    const int threads = settings.threads;
    m_http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_http->set_payload_max_length(kMaxBodyBytes);
    m_http->set_keep_alive_max_count(1000);
    // Headers and body leave in separate writes; without this each reply waits for the
    // peer's delayed ACK (about 40 ms).
    m_http->set_tcp_nodelay(true);

    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        ApiRequest request;
        request.method = req.method;
        const bool api = req.path.rfind(kBasePath, 0) == 0;
        request.endpoint = api ? req.path.substr(std::string(kBasePath).size()) : std::string();
        if (req.method == "GET") {
            const auto question = req.target.find('?');
            if (question != std::string::npos) {
                request.form = req.target.substr(question + 1);
            }
        } else {
            request.form = req.body;
        }
        request.cookie = req.get_header_value("Cookie");
        request.path = req.path;
        request.peer = req.remote_addr;
        Answer(api ? m_service->Handle(request) : m_teacher->Handle(request), res);
    };
    for (const std::string& pattern :
         {std::string(kBasePath) + "(.+)", std::string(TeacherSite::kPrefix) + "(/.*)?"}) {
        m_http->Get(pattern, handler);
        m_http->Post(pattern, handler);
    }

    m_http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            res.set_content(JsonEnvelope::WithText(status::kFail, ErrorText(res.status)), kJson);
        }
    });
    m_http->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            m_log.Error("request " + req.method + " " + req.path + " failed: " + what);
            res.status = 500;
            res.set_content(JsonEnvelope::WithText(status::kFail, "server error"), kJson);
        });
    m_http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        m_log.Info(req.remote_addr + " " + req.method + " " + req.path + " " +
                   std::to_string(res.status));
    });
}

ApiServer::~ApiServer() {
    Stop();
    if (m_janitor.joinable()) {
        m_janitor.join();
    }
}

int ApiServer::Bind() {
    if (m_settings.port == 0) {
        return m_http->bind_to_any_port(m_settings.listenAddress);
    }
    return m_http->bind_to_port(m_settings.listenAddress, m_settings.port) ? m_settings.port : -1;
}

void ApiServer::Run() {
    m_janitor = std::thread([this] {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            lock.unlock();
            Purge();
            lock.lock();
            m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_stopping; });
        }
    });
    m_http->listen_after_bind();
}

void ApiServer::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_http->stop();
}

bool ApiServer::running() const {
    return m_http->is_running();
}

void ApiServer::Purge() {
    try {
        const std::int64_t now = m_clock() / 1000;
        m_storage.PurgeExpired(now, now - m_settings.loginFailureWindowSeconds);
    } catch (const std::exception& e) {
        m_log.Error(std::string("purge failed: ") + e.what());
    }
}

}  // namespace cardmath::server
