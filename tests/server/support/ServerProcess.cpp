/*
 * Starts the server executable as a child process and learns its port from the first line it
 * prints. The constructor forks and reads the child's standard output through a pipe, so once it
 * returns the server has announced its port. Signal both ends and reaps the child, and the
 * destructor and the failed start go through it as well.
 */
#include "ServerProcess.h"

#include "TestServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace cardmath::server::test {

ServerProcess::ServerProcess(const std::string& executable, const std::string& database,
                             const std::string& logFile, const std::vector<std::string>& settings) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string db = "--database=" + database;
        const std::string key = std::string("--application_key=") + kTestKey;
        const std::string log = "--log_file=" + logFile;
        std::vector<std::string> args = {executable,
                                         "--port=0",
                                         db,
                                         key,
                                         log,
                                         "--argon2_memory_kib=64",
                                         "--argon2_iterations=1",
                                         "--threads=16"};
        args.insert(args.end(), settings.begin(), settings.end());
        args.emplace_back("serve");
        // execv needs a null-terminated array of pointers; these point into args, which must not
        // change after this.
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        // Reached only when execv fails. The pipe then closes without a line, and the parent
        // throws.
        _exit(127);
    }
    // While the parent held a write end, the read below would never see end of file from a child
    // that died early.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(out[0]);
    const auto colon = line.rfind(':');
    // rfind from position 0 is a prefix test. The port follows the last colon, so a line ending in
    // ":40123" gives 40123.
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
        // The destructor does not run after a throwing constructor, so the child is killed and
        // reaped here.
        Signal(SIGKILL);
        throw std::runtime_error("the server did not start: '" + line + "'");
    }
    m_port = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) {
        Signal(SIGKILL);
    }
}

int ServerProcess::Signal(int signal, std::chrono::milliseconds within) {
    int status = 0;
    kill(m_pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A reaped pid can be reused by the system; -1 keeps the destructor from signalling it.
    m_pid = -1;
    return status;
}

}  // namespace cardmath::server::test
