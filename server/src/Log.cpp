#include "Log.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace cardmath::server {

Log::Log(const std::string& path) {
    if (path.empty()) {
        m_file = stderr;
        return;
    }
    m_file = std::fopen(path.c_str(), "a");
    if (m_file == nullptr) {
        throw std::runtime_error("cannot open log file " + path);
    }
    m_owned = true;
}

Log::~Log() {
    if (m_owned) {
        std::fclose(m_file);
    }
}

void Log::Write(Level level, std::string_view message) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    const char* word = level == Level::Info ? "info" : level == Level::Warning ? "warn" : "error";
    std::lock_guard lock(m_mutex);
    std::fprintf(m_file, "%s.%03dZ %s %.*s\n", stamp, static_cast<int>(millis), word,
                 static_cast<int>(message.size()), message.data());
    std::fflush(m_file);
}

}  // namespace cardmath::server
