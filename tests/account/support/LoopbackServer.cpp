/*
 * Accepts loopback connections on one thread and serves each on a worker thread, which reads the
 * request, records it, asks the handler for a reply and closes the socket. The workers call the
 * handler without a lock, possibly at the same time, so a handler that keeps state must guard it.
 * m_mutex protects the request log and the list of workers, while the stop flag and the pacing
 * values are atomics. Worker threads stay in the list until the destructor joins them.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace cardmath::account::test {

namespace {

int ListenLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The zeroed address leaves the port at 0, which asks the kernel for a free one; getsockname
    // below reads back the port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a write to a closed connection into an error return instead of a SIGPIPE that would end
// the test process; the rest of the reply is then dropped.
void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
    // Listening starts before the thread does, so port() is valid and clients can queue as soon as
    // the constructor returns.
    m_listen = ListenLoopback(m_port);
    m_acceptor = std::thread([this] {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The short timeout lets the loop look at m_stop again about every 20 ms when nobody
            // connects.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            std::lock_guard lock(m_mutex);
            m_workers.emplace_back([this, fd] { Serve(fd); });
        }
    });
}

// The acceptor is joined first, so no worker can be added after the swap. The workers are joined
// outside the lock because one may still need m_mutex to record its request. A client that stays
// silent can hold this up for the 5 seconds of the poll in ReadRequest.
LoopbackServer::~LoopbackServer() {
    m_stop = true;
    m_acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        workers.swap(m_workers);
    }
    for (auto& worker : workers)
        worker.join();
    ::close(m_listen);
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Returns what has arrived so far when the peer closes, an error occurs or 5 seconds pass without
// data, so the result can be a partial request.
std::string LoopbackServer::ReadRequest(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    while (true) {
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::string lower = data.substr(0, headerEnd);
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const auto at = lower.find("content-length:");
                if (at != std::string::npos)
                    length = std::stoul(lower.substr(at + 15));
            }
        }
        // The 4 is the blank line's "\r\n\r\n". For "POST / HTTP/1.1" with the single header
        // "Content-Length: 5" the headers end at 34, so the request is complete at 34 + 4 + 5 = 43
        // bytes. Without a Content-Length it is complete at the blank line.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length)
            return data;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return data;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return data;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

void LoopbackServer::Serve(int fd) {
    const std::string request = ReadRequest(fd);
    {
        // Recorded before the handler runs, so a test that has seen the reply also finds the
        // request in requests().
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    if (auto reply = m_handler(request)) {
        const std::size_t step = m_stepBytes;
        if (step == 0) {
            SendAll(fd, *reply);
        } else {
            // A 10-byte reply with a step of 4 goes out as 4, 4 and 2 bytes. Checking m_stop
            // between pieces keeps a slow reply from holding up the destructor.
            for (std::size_t at = 0; at < reply->size() && !m_stop; at += step) {
                SendAll(fd, reply->substr(at, step));
                std::this_thread::sleep_for(std::chrono::milliseconds(m_stepPauseMs.load()));
            }
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

std::string LoopbackServer::Reply(const std::string& body, const std::string& headers) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

int ClosedPort() {
    int port = 0;
    const int fd = ListenLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace cardmath::account::test
