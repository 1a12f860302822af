/*
 * Logs errors, a warning and a debug line through the engine and checks what the manager keeps of
 * them as waiting reports. The report list and the dropped count are static, so they are reset
 * first, and the later counts build on the earlier steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"
#include "framework/ZebLogManager.h"
#include "harness/Harness.h"

using namespace cardmath;

TEST(ZebLogManager, ErrorsBecomeBoundedReportsWithTheirStack) {
    harness::Harness h;
    engine::LogCapture capture;  // the tests' sink and the manager both hear every line
    ZebLogManager::ResetReports();
    auto* logs = engine::GameObject::Create("Logs")->AddComponent<ZebLogManager>();
    engine::Log::Error("card reader lost");
    engine::Log::Warning("only a warning");
    auto reports = ZebLogManager::waitReportLogs();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("Message:card reader lost. StackTrace:", 0), 0u);
    EXPECT_GT(reports[0].size(), std::string("Message:card reader lost. StackTrace:").size());
    EXPECT_TRUE(capture.Contains("card reader lost"));

    // Errors from another thread too, and the list stays bounded.
    std::thread worker([] {
        for (std::size_t i = 0; i < ZebLogManager::MAX_WAITING_REPORTS + 50; ++i)
            engine::Log::Error("worker ", i);
    });
    worker.join();
    EXPECT_EQ(ZebLogManager::waitReportLogs().size(), ZebLogManager::MAX_WAITING_REPORTS);
    // Reading the reports does not drain them: the first error still waits, so 1 +
    // MAX_WAITING_REPORTS + 50 reports leave 51 without a place.
    EXPECT_EQ(ZebLogManager::droppedReportCount(), 51u);

    // Disabled, it hears nothing.
    logs->set_enabled(false);
    engine::Log::Error("after");
    EXPECT_EQ(ZebLogManager::droppedReportCount(), 51u);

    // A debug line needs the lower level, which is shared by the process, so it goes back to Info
    // at once.
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    ZebLogManager::LogDebug("hello", "red");
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    EXPECT_TRUE(capture.Contains("<color=red>hello</color>"));
}
