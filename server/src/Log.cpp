/*
 * Writes each event as one line stamped in UTC, to a file opened for appending or to stderr. Time
 * and text are prepared before the mutex is taken, so threads wait for each other only during the
 * write and flush, and stamps can appear slightly out of order.
 */
#include "Log.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace cardmath::server {
namespace {

// Messages carry what clients sent (a decoded path); a line break in it must not start a
// line that reads as the server's own.
std::string Escaped(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        // A signed char would make bytes from 0x80 up negative and so below 0x20; unsigned, they
        // pass unchanged and UTF-8 text survives. A newline becomes the four characters \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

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
    // stderr is borrowed, so only a file opened here is closed.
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
    const std::string line = Escaped(message);
    std::lock_guard lock(m_mutex);
    std::fprintf(m_file, "%s.%03dZ %s %s\n", stamp, static_cast<int>(millis), word, line.c_str());
    std::fflush(m_file);
}

}  // namespace cardmath::server
