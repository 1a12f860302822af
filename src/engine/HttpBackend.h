#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange as the app asks for it. Every request has a time limit: a dead network
// or a server that never answers ends in an error, never in a wait without end.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    HttpHeaders headers;
    std::string body;
    int connectTimeoutMs = 10000;
    int timeoutMs = 30000;
    // Above 0: a transfer that moves no byte for this long ends in an error, whatever its
    // total limit (a long download goes on while it moves).
    int stallTimeoutMs = 0;
};

// How far a transfer has come; -1 for a size the peer has not told.
struct HttpProgress {
    std::int64_t received = 0;
    std::int64_t expected = -1;
    std::int64_t sent = 0;
    std::int64_t toSend = -1;

    bool operator==(const HttpProgress&) const = default;
};

struct HttpResponse {
    // The transfer finished and the status is below 400.
    bool ok = false;
    long status = 0;
    // The client's error text when not ok.
    std::string error;
    HttpHeaders headers;
    std::string body;

    // The first value of a header (name compared without case), or empty.
    std::string Header(std::string_view name) const;
};

// What the engine asks of an HTTP client (platform/http implements it over libcurl). Start
// never blocks; Poll, called once per frame, hands over the finished transfers in the
// order they finished. Frame-loop thread only. The default backend fails every request.
class HttpBackend {
public:
    using Id = std::uint64_t;
    using Finished = std::vector<std::pair<Id, HttpResponse>>;

    virtual ~HttpBackend() = default;

    virtual Id Start(HttpRequest request);
    virtual void Poll(Finished& out);
    // Drops a transfer; it is never reported.
    virtual void Cancel(Id id);
    // How far a running transfer has come (as of the last Poll); false when it is not running.
    virtual bool Progress(Id id, HttpProgress& out) const;
    virtual std::size_t inFlight() const { return m_failed.size(); }

    // The process's client; Install replaces it (null puts the failing default back).
    static HttpBackend& Current();
    static void Install(std::unique_ptr<HttpBackend> backend);

private:
    Finished m_failed;
    Id m_next = 0;
};

}  // namespace engine
