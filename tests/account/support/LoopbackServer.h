#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cardmath::account::test {

// A tiny HTTP server on 127.0.0.1 for the cases the real server cannot stage: it records
// every request as received and answers with what the handler returns (after the
// handler's own delay), or closes the connection without a reply when it returns none.
// One thread per connection; every reply closes its connection.
class LoopbackServer {
public:
    using Handler = std::function<std::optional<std::string>(const std::string& request)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();

    int port() const { return m_port; }
    // Replies go out in pieces of `bytes` with a pause between them (a slow link); 0 sends
    // each reply at once.
    void SendInSteps(std::size_t bytes, int pauseMs) {
        m_stepBytes = bytes;
        m_stepPauseMs = pauseMs;
    }
    std::vector<std::string> requests() const;

    // A complete HTTP reply with the body (and extra header lines ending in "\r\n").
    static std::string Reply(const std::string& body, const std::string& headers = "");
    // Reads one request (headers and Content-Length body) from a socket.
    static std::string ReadRequest(int fd);

private:
    void Serve(int fd);

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_stepBytes{0};
    std::atomic<int> m_stepPauseMs{0};
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int ClosedPort();

}  // namespace cardmath::account::test
