#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cardmath::server {

class Log;

// One request as the connection layer received it.
struct HttpRequest {
    std::string method;
    std::string path;   // percent-decoded, without the query
    std::string query;  // as sent, after the "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's address

    // The first value of a header (names compare without case), or empty.
    std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What a client may hold of the server. A request that breaks a limit is answered with
// 408, 413, 414, 431 or 503 and its connection closed.
struct HttpLimits {
    // From a request's first byte to its last, headers and body together; also how long
    // an idle keep-alive connection stays open and how long a reply may take to leave.
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t maxHeaderBytes = 16 * 1024;  // request line and header lines
    std::size_t maxHeaderCount = 64;
    std::size_t maxTargetBytes = 8192;
    std::size_t maxBodyBytes = 16 * 1024;  // also for chunked bodies
    std::size_t maxConnections = 4096;
    std::size_t maxConnectionsPerAddress = 1024;
    unsigned maxRequestsPerConnection = 1000;
    // Event-loop threads: each owns the connections it accepted in turn.
    int ioThreads = 1;
    int workerThreads = 64;
    std::size_t maxQueuedRequests = 1024;
};

// An event-driven HTTP/1.1 server: a few event-loop threads own the sockets and their
// deadlines, a bounded worker pool runs the handler. A slow or hostile client holds a connection
// slot for at most the request timeout and never a worker. Logs one line per request (peer, method,
// path, status).
class HttpServer {
public:
    // Runs on a worker thread; must not throw.
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Runs on the event loop and answers what needs neither the database nor hashing (a
    // path nothing serves), so such requests never wait for or hold a worker; none hands
    // the request to the workers. Must not block or throw.
    using QuickAnswer = std::function<std::optional<HttpResponse>(const HttpRequest&)>;
    // The reply the server sends for a refusal of its own (status 4xx/5xx).
    using RefusalBody = std::function<HttpResponse(int status)>;

    HttpServer(HttpLimits limits, Handler handler, QuickAnswer quick, RefusalBody refusal,
               Log& log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. Returns the port, or -1.
    int Bind(const std::string& address, int port);
    // Serves until Stop() has finished; then returns with every worker job done.
    void Run();
    // Stops accepting, closes idle connections at once, lets requests under way finish
    // within `grace` and cuts the rest. Safe from any thread, also before Run().
    void Stop(std::chrono::milliseconds grace);
    // True once Run() accepts connections.
    bool running() const { return m_running; }

private:
    friend class HttpConnection;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_running{false};
};

}  // namespace cardmath::server
