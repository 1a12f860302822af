/*
 * Holds unfinished HTTP requests open against a local server, and reads memory figures from /proc.
 * The constructor opens the connections first and then starts one thread that feeds them all. The
 * socket list is filled before that thread starts and closed after it is joined, so it needs no
 * lock.
 */
#include "SlowClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace cardmath::server::test {
namespace {

// Ends inside a header value with no line break, so each later "x" only lengthens X-Slow and the
// headers never finish.
constexpr const char* kStart =
    "POST /public/index.php/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

}  // namespace

SlowClients::SlowClients(int port, int count, std::chrono::milliseconds interval) {
    // Each connection is a descriptor here and, for a server in this process, one there.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // Any failure ends the loop with fewer than `count` connections; opened() gives the real
        // number.
        if (fd < 0) {
            break;
        }
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            send(fd, kStart, std::char_traits<char>::length(kStart), MSG_NOSIGNAL) <= 0) {
            close(fd);
            break;
        }
        m_sockets.push_back(fd);
    }
    m_trickle = std::thread([this, interval] {
        while (!m_stop) {
            const auto next = std::chrono::steady_clock::now() + interval;
            for (const int fd : m_sockets) {
                // MSG_NOSIGNAL turns a connection closed by the server into an error instead of a
                // SIGPIPE, and MSG_DONTWAIT keeps one full buffer from delaying the others.
                send(fd, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            // Short sleeps let the destructor join without waiting out a long interval.
            while (!m_stop && std::chrono::steady_clock::now() < next) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
}

SlowClients::~SlowClients() {
    m_stop = true;
    m_trickle.join();
    for (const int fd : m_sockets) {
        close(fd);
    }
}

long ProcessMemoryKib(int pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            // For "VmRSS:    5120 kB" stol skips the blanks, stops at the unit and gives 5120.
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

}  // namespace cardmath::server::test
