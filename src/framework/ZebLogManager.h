#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ZebManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace cardmath {

// Collects every error line the application logs, with the stack that wrote it, into a
// process-wide list of reports waiting to be sent. The list keeps the newest
// MAX_WAITING_REPORTS; older ones are dropped and counted.
class ZebLogManager : public ZebManagerOf<ZebLogManager> {
public:
    static constexpr const char* className = "ZebLogManager";
    static constexpr std::size_t MAX_WAITING_REPORTS = 200;

    // A debug line inside a colour tag ("red", "#ff0000").
    static void LogDebug(std::string_view log, std::string_view color);
    // Appends "Message:{message}. StackTrace:{stackTrace}".
    static void EnqueueReport(std::string_view message, std::string_view stackTrace);
    // The receiver of the log stream: error lines become reports, others are ignored.
    static void Handler(std::string_view message, std::string_view stackTrace,
                        engine::LogLevel type);

    static std::vector<std::string> waitReportLogs();
    static std::size_t droppedReportCount();
    // Forgets the waiting reports (tests; the sending step of a later version).
    static void ResetReports();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ReportLoop();
    engine::Log::ListenerId m_listener = 0;
};

}  // namespace cardmath
