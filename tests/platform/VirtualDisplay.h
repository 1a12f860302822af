#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace cardmath {

// An X server of the test's own (Xvfb on a free display number), for the real window path
// instead of the headless drivers; stopped when this goes. Not ready when Xvfb is missing.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(xvfb))
            return;
        // A display number no other server holds (parallel test processes differ by pid).
        int number = 200 + getpid() % 500;
        auto path = [](const char* format, int n) {
            char text[64];
            std::snprintf(text, sizeof text, format, n);
            return std::string(text);
        };
        while (std::filesystem::exists(path("/tmp/.X%d-lock", number)) ||
               std::filesystem::exists(path("/tmp/.X11-unix/X%d", number)))
            ++number;
        m_display = path(":%d", number);
        m_pid = fork();
        if (m_pid == 0) {
            execl(xvfb, xvfb, m_display.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready once its socket is there, as long as it is still running (not beaten to the
        // number by another server).
        const std::string socket = path("/tmp/.X11-unix/X%d", number);
        for (int i = 0; i < 150 && !m_ready; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            m_ready = std::filesystem::exists(socket);
            if (!m_ready)
                usleep(20000);
        }
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool ready() const { return m_ready; }
    const std::string& name() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    bool m_ready = false;
};

}  // namespace cardmath
