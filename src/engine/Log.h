#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The one log facility. Lines go to stderr unless a sink is installed; thread-safe, so the
// detector's worker thread may log too. Never pass secrets (passwords, tokens, cookies, form
// bodies) to it.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes one line at the given level (dropped below the minimum level).
    static void Write(LogLevel level, std::string_view line);

    // Joins the arguments with operator<< into one line.
    template <class... Args>
    static void Debug(const Args&... args) {
        Emit(LogLevel::Debug, args...);
    }
    template <class... Args>
    static void Info(const Args&... args) {
        Emit(LogLevel::Info, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Emit(LogLevel::Warning, args...);
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Emit(LogLevel::Error, args...);
    }

    // Replaces the sink and returns the previous one; an empty sink means stderr.
    static Sink SetSink(Sink sink);

    // Listeners hear every line written, after the sink, on the thread that wrote it. A line
    // a listener writes itself reaches the sink but no listener (so a listener cannot recurse).
    using ListenerId = std::uint64_t;
    static ListenerId AddListener(Sink listener);
    static void RemoveListener(ListenerId id);
    // Lines below this level are dropped before they reach the sink (default Info).
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    static const char* LevelName(LogLevel level);

private:
    template <class... Args>
    static void Emit(LogLevel level, const Args&... args) {
        if (level < MinLevel())
            return;
        std::ostringstream out;
        (out << ... << args);
        Write(level, out.str());
    }
};

}  // namespace engine
