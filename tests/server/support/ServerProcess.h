#pragma once

#include <sys/types.h>
#include <string>

namespace cardmath::server::test {

// The cardmath-server executable as a child process on a free loopback port, with the
// tests' key and cheap password hashing.
class ServerProcess {
public:
    ServerProcess(const std::string& executable, const std::string& database,
                  const std::string& logFile);
    // Kills the child if it still runs.
    ~ServerProcess();

    // Sends a signal and waits for the child to end; returns its wait status.
    int Signal(int signal);
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace cardmath::server::test
