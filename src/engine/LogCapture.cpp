/*
 * Takes over the log's sink while it lives and keeps the lines in memory. Whichever thread logs
 * appends under the same mutex the readers take, so a test can look while other threads write.
 */
#include "LogCapture.h"

namespace engine {

LogCapture::LogCapture(LogLevel minLevel) : m_previousLevel(Log::MinLevel()) {
    Log::SetMinLevel(minLevel);
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Captures may nest if they end in reverse order, since each puts back the sink and level it
    // found.
    Log::SetSink(std::move(m_previous));
    Log::SetMinLevel(m_previousLevel);
}

// Returns a copy, so the caller can walk it without the lock while more lines arrive.
std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

int LogCapture::Count(std::string_view fragment, LogLevel atLeast) const {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& line : m_lines)
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos)
            ++count;
    return count;
}

std::string LogCapture::Text() const {
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const auto& line : m_lines) {
        all += Log::LevelName(line.level);
        all += ": ";
        all += line.text;
        all += '\n';
    }
    return all;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace engine
