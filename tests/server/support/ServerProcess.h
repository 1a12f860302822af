#pragma once

#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace cardmath::server::test {

// The wall clock in milliseconds, as a child process and its clients' signatures see it.
std::int64_t WallClockMs();

// The cardmath-server executable as a child process on a free loopback port, with the
// tests' key and cheap password hashing; `settings` ("--name=value") come last and win.
class ServerProcess {
public:
    ServerProcess(const std::string& executable, const std::string& database,
                  const std::string& logFile, const std::vector<std::string>& settings = {});
    // Kills the child if it still runs.
    ~ServerProcess();

    // Sends a signal and waits for the child to end; returns its wait status, or -1 when
    // it still ran after `within` (it is then killed).
    int Signal(int signal, std::chrono::milliseconds within = std::chrono::hours(1));
    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace cardmath::server::test
