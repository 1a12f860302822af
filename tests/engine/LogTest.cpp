/*
 * Checks that a LogCapture takes over the log for its lifetime, joins arguments into one text,
 * filters by level and gives the earlier sink back. A second test writes from several threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "engine/LogCapture.h"

using namespace engine;

TEST(Log, CaptureSeesLevelsAndJoinedArgumentsThenRestoresSink) {
    std::vector<std::string> outer;
    // The sink is global and this lambda refers to a local, so the previous one must be put back
    // before the test returns.
    auto previous = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
    {
        LogCapture capture(LogLevel::Info);
        Log::Debug("dropped below the minimum");
        Log::Info("count=", 3, " ok");
        Log::Error("boom");
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 2u) << capture.Text();
        EXPECT_EQ(lines[0].text, "count=3 ok");
        EXPECT_EQ(lines[1].level, LogLevel::Error);
        EXPECT_EQ(capture.Count("boom", LogLevel::Error), 1);
        EXPECT_EQ(capture.Count("count", LogLevel::Warning), 0);
    }
    Log::Warning("after");
    Log::SetSink(std::move(previous));
    // Only "after" arrived, so the capture kept its lines to itself.
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}

TEST(Log, ConcurrentWritersLoseNoLine) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                Log::Info("worker ", t, " line ", i);
        });
    for (auto& thread : threads)
        thread.join();
    // 4 threads times 200 lines, counted after every thread has joined.
    EXPECT_EQ(capture.Count("worker "), 800);
}
