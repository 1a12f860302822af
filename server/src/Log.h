#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace cardmath::server {

// The service's log: one line per event, UTC time stamp first. Callers pass only what may
// be read by an operator: never a password, token, cookie or form body.
class Log {
public:
    enum class Level { Info, Warning, Error };

    // Writes to the file (appending), or to standard error when the path is empty.
    explicit Log(const std::string& path = {});
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(Level level, std::string_view message);
    void Info(std::string_view message) { Write(Level::Info, message); }
    void Warning(std::string_view message) { Write(Level::Warning, message); }
    void Error(std::string_view message) { Write(Level::Error, message); }

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_owned = false;
};

}  // namespace cardmath::server
