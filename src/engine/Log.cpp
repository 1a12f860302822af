#include "Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
std::atomic<int> g_minLevel{static_cast<int>(LogLevel::Info)};
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (level < MinLevel())
        return;
    std::lock_guard lock(SinkMutex());
    auto& sink = CurrentSink();
    if (sink) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    std::swap(CurrentSink(), sink);
    return sink;
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel = static_cast<int>(level);
}

LogLevel Log::MinLevel() {
    return static_cast<LogLevel>(g_minLevel.load());
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace engine
