/*
 * Passes each line at or above the minimum level to a single sink, or to stderr when none is set,
 * and then to the listeners. The sink runs under its own lock; listeners run on a snapshot,
 * outside theirs.
 */
#include "Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Built on first use, so logging also works from static initialisers elsewhere.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
std::atomic<int> g_minLevel{static_cast<int>(LogLevel::Info)};

struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<Log::ListenerId, std::shared_ptr<Log::Sink>>> entries;
    Log::ListenerId nextId = 0;
};
Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}
// Set while this thread runs listeners: a line logged by one reaches the sink but not the
// listeners, which would otherwise recurse.
thread_local bool t_inListener = false;

void Notify(LogLevel level, std::string_view line) {
    if (t_inListener)
        return;
    std::vector<std::shared_ptr<Log::Sink>> snapshot;
    {
        Listeners& listeners = TheListeners();
        std::lock_guard lock(listeners.mutex);
        if (listeners.entries.empty())
            return;
        // Called after the lock is released, so a listener may add or remove listeners. One
        // removed meanwhile is kept alive by the snapshot and may still get this line.
        for (auto& entry : listeners.entries)
            snapshot.push_back(entry.second);
    }
    t_inListener = true;
    for (auto& listener : snapshot)
        (*listener)(level, line);
    t_inListener = false;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (level < MinLevel())
        return;
    {
        // Held through the call, which keeps threads' lines apart; a sink must not log or call
        // SetSink, as that would lock this mutex twice.
        std::lock_guard lock(SinkMutex());
        auto& sink = CurrentSink();
        if (sink)
            sink(level, line);
        else
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                         line.data());
    }
    Notify(level, line);
}

Log::ListenerId Log::AddListener(Sink listener) {
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    ListenerId id = ++listeners.nextId;
    listeners.entries.emplace_back(id, std::make_shared<Sink>(std::move(listener)));
    return id;
}

void Log::RemoveListener(ListenerId id) {
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.entries, [id](const auto& entry) { return entry.first == id; });
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    // `sink` now holds the previous one, for the caller to put back later; passing an empty one
    // restores stderr.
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
