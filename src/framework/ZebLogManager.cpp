#include "ZebLogManager.h"

#include <execinfo.h>

#include <cstdlib>
#include <deque>
#include <mutex>

#include "ZebEngineConfig.h"

namespace cardmath {

namespace {
// Lines may be written from the detector's worker thread too.
struct Reports {
    std::mutex mutex;
    std::deque<std::string> waiting;
    std::size_t dropped = 0;
};
Reports& TheReports() {
    static Reports reports;
    return reports;
}

std::string StackTrace() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, count);
    std::string trace;
    // Skip the frames of the log machinery itself.
    for (int i = 3; names && i < count; ++i) {
        trace += names[i];
        trace += '\n';
    }
    std::free(names);
    return trace;
}
}  // namespace

void ZebLogManager::Awake() {
    RegisterManager();
    StartCoroutine(ReportLoop());
}

void ZebLogManager::OnEnable() {
    // The listener touches only the process-wide list, so a line written on another thread
    // while this manager goes away is still safe.
    m_listener = engine::Log::AddListener([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            Handler(line, StackTrace(), level);
    });
}

void ZebLogManager::OnDisable() {
    engine::Log::RemoveListener(m_listener);
    m_listener = 0;
}

engine::Routine ZebLogManager::ReportLoop() {
    for (;;) {
        co_await engine::WaitSeconds{ZebEngineConfig::LOG_REPORT_INTERVAL};
        // Nowhere to send reports to yet: they wait in the bounded list.
    }
}

void ZebLogManager::LogDebug(std::string_view log, std::string_view color) {
    engine::Log::Debug("<color=", color, ">", log, "</color>");
}

void ZebLogManager::EnqueueReport(std::string_view message, std::string_view stackTrace) {
    Reports& reports = TheReports();
    std::lock_guard lock(reports.mutex);
    reports.waiting.push_back("Message:" + std::string(message) +
                              ". StackTrace:" + std::string(stackTrace));
    while (reports.waiting.size() > MAX_WAITING_REPORTS) {
        reports.waiting.pop_front();
        ++reports.dropped;
    }
}

void ZebLogManager::Handler(std::string_view message, std::string_view stackTrace,
                            engine::LogLevel type) {
    if (type != engine::LogLevel::Error)
        return;
    try {
        EnqueueReport(message, stackTrace);
    } catch (...) {
        // Logging must never fail into another error line.
    }
}

std::vector<std::string> ZebLogManager::waitReportLogs() {
    Reports& reports = TheReports();
    std::lock_guard lock(reports.mutex);
    return {reports.waiting.begin(), reports.waiting.end()};
}

std::size_t ZebLogManager::droppedReportCount() {
    Reports& reports = TheReports();
    std::lock_guard lock(reports.mutex);
    return reports.dropped;
}

void ZebLogManager::ResetReports() {
    Reports& reports = TheReports();
    std::lock_guard lock(reports.mutex);
    reports.waiting.clear();
    reports.dropped = 0;
}

}  // namespace cardmath
