#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace cardmath::server::test {

// Connections to 127.0.0.1:port that start a request and then send one more header byte
// every `interval`, as a client on a bad line (or an attacker) would, until destroyed.
class SlowClients {
public:
    SlowClients(int port, int count, std::chrono::milliseconds interval);
    ~SlowClients();
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // How many connections were opened (and have their first bytes sent).
    int opened() const { return static_cast<int>(m_sockets.size()); }

private:
    std::vector<int> m_sockets;
    std::atomic<bool> m_stop{false};
    std::thread m_trickle;
};

// What /proc says of a process's memory, in KiB: "VmRSS" now, "VmHWM" the peak.
long ProcessMemoryKib(int pid, const char* field = "VmRSS");

}  // namespace cardmath::server::test
