#pragma once

#include "ApiTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace cardmath::server {

class ApiService;
class HttpServer;
class Log;
struct HttpRequest;
struct HttpResponse;
class Storage;
class TeacherSite;
struct Settings;

// The HTTP front: routes everything under "/public/index.php/api/" to the service and
// "/teacher/" to the teacher pages, turns every refusal of the connection layer into the
// envelope too, has it log one line per request (method, path, status; never the query,
// body or cookie) and purges expired rows once a minute.
class ApiServer {
public:
    ApiServer(const Settings& settings, Storage& storage, Log& log, Clock clock);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. Returns the port, or -1.
    int Bind();
    // Serves until Stop(); call after Bind().
    void Run();
    // Stops accepting; requests under way get stop_timeout_seconds to finish.
    void Stop();
    // True once Run() accepts connections.
    bool running() const;

    static constexpr const char* kBasePath = "/public/index.php/api/";

private:
    enum class Part { None, Api, Teacher };
    static Part Served(const HttpRequest& request);
    // The 404 of a path nothing here serves, answered without a worker.
    static std::optional<HttpResponse> Unserved(const HttpRequest& request);
    void Purge();
    HttpResponse Handle(const HttpRequest& request);

    const Settings& m_settings;
    Storage& m_storage;
    Log& m_log;
    Clock m_clock;
    std::unique_ptr<ApiService> m_service;
    std::unique_ptr<TeacherSite> m_teacher;
    std::unique_ptr<HttpServer> m_http;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_janitor;
};

}  // namespace cardmath::server
