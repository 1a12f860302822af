#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Log.h"

namespace engine {

// Collects every log line while it lives (tests use it to check what was logged, and that
// no secret was). Restores the previous sink and level when destroyed.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(LogLevel minLevel = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    // Number of captured lines containing the fragment (at or above a level).
    int Count(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
    // True when any captured line contains the fragment.
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    // All lines joined by newlines, for failure messages.
    std::string Text() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    Log::Sink m_previous;
    LogLevel m_previousLevel;
};

}  // namespace engine
