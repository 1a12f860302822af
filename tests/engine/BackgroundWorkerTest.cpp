/*
 * Checks jobs that run on another thread and report back on the frame loop. A worker takes one job
 * at a time, its progress and completion wait until a frame runs, and callbacks are dropped when
 * the worker or their owner has gone. As the jobs take real time, the tests either wait for them
 * to finish and then step a frame, or keep running frames until a completion arrives. Data touched
 * by a job is atomic or locked, while data touched only in callbacks needs neither.
 */
#include "engine/BackgroundWorker.h"
#include "engine/GameObject.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::BackgroundWorker;

TEST(BackgroundWorker, JobRunsOffTheFrameLoopAndReportsOnIt) {
    harness::Harness h;
    engine::LifeAnchor owner;
    BackgroundWorker worker;
    const auto frameThread = std::this_thread::get_id();
    // Written by the job on its own thread, unlike the plain variables around it, which change
    // only on the frame thread.
    std::atomic<bool> ranElsewhere{false};
    std::vector<int> progress;
    int completions = 0;
    bool reportsOnFrameThread = true;
    worker.ProgressChanged = engine::Bind(owner, [&](int percent) {
        reportsOnFrameThread &= std::this_thread::get_id() == frameThread;
        progress.push_back(percent);
    });
    worker.RunWorkerCompleted = engine::Bind(owner, [&](const BackgroundWorker::Completion& c) {
        reportsOnFrameThread &= std::this_thread::get_id() == frameThread;
        EXPECT_FALSE(c.cancelled);
        EXPECT_EQ(c.error, "");
        ++completions;
    });

    ASSERT_TRUE(worker.RunWorkerAsync([&](BackgroundWorker::Job& job) {
        ranElsewhere = std::this_thread::get_id() != frameThread;
        for (int percent : {25, 50, 100})
            job.ReportProgress(percent);
    }));
    // The worker stays busy until a frame has delivered the completion, so these two checks hold
    // even when the job has already finished.
    EXPECT_TRUE(worker.IsBusy());
    EXPECT_FALSE(worker.RunWorkerAsync([](BackgroundWorker::Job&) {})) << "one job at a time";

    // Waits for the job itself to end but delivers nothing; its reports stay queued until the Step
    // below.
    BackgroundWorker::WaitIdle();
    EXPECT_EQ(completions, 0) << "nothing is called back before a frame runs";
    h.Step();
    EXPECT_TRUE(ranElsewhere);
    EXPECT_TRUE(reportsOnFrameThread);
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 100}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(worker.IsBusy());
    // Once the completion has been delivered, the same worker takes a new job.
    EXPECT_TRUE(worker.RunWorkerAsync([](BackgroundWorker::Job&) {}));
}

TEST(BackgroundWorker, CancelAndFailureAreReportedAsSuch) {
    harness::Harness h;
    engine::LifeAnchor owner;

    BackgroundWorker cancelled;
    std::atomic<bool> started{false};
    BackgroundWorker::Completion cancelledEnd;
    bool cancelledDone = false;
    cancelled.RunWorkerCompleted = engine::Bind(owner, [&](const BackgroundWorker::Completion& c) {
        // The completion is copied so that it can be examined after the callback has returned.
        cancelledEnd = c;
        cancelledDone = true;
    });
    cancelled.RunWorkerAsync([&](BackgroundWorker::Job& job) {
        started = true;
        // Cancelling only raises a flag; the job ends because it keeps asking for it.
        while (!job.CancellationPending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Waiting for the start makes sure that a running job is cancelled, not one that has yet to
    // begin.
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    cancelled.CancelAsync();
    // The job runs on the real clock, so frames have to go on in real time until its completion
    // comes in.
    ASSERT_TRUE(h.RunUntilInRealTime([&] { return cancelledDone; }));
    EXPECT_TRUE(cancelledEnd.cancelled);
    EXPECT_EQ(cancelledEnd.error, "");

    BackgroundWorker failing;
    BackgroundWorker::Completion failedEnd;
    bool failedDone = false;
    failing.RunWorkerCompleted = engine::Bind(owner, [&](const BackgroundWorker::Completion& c) {
        failedEnd = c;
        failedDone = true;
    });
    // An exception leaving the job does not end the program: its text becomes the error of the
    // completion, which is not marked as cancelled.
    failing.RunWorkerAsync([](BackgroundWorker::Job&) { throw std::runtime_error("disk full"); });
    ASSERT_TRUE(h.RunUntilInRealTime([&] { return failedDone; }));
    EXPECT_FALSE(failedEnd.cancelled);
    EXPECT_EQ(failedEnd.error, "disk full");
}

TEST(BackgroundWorker, GoneFrontEndOrOwnerIsNeverCalled) {
    harness::Harness h;
    int calls = 0;
    // Holds both jobs back until the worker and the screen are gone, so that their reports surely
    // come too late.
    std::atomic<bool> release{false};
    auto slowJob = [&](BackgroundWorker::Job& job) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        job.ReportProgress(100);
    };

    // The front end goes first.
    auto anchor = std::make_unique<engine::LifeAnchor>();
    auto worker = std::make_unique<BackgroundWorker>();
    worker->ProgressChanged = engine::Bind(*anchor, [&](int) { ++calls; });
    worker->RunWorkerCompleted =
        engine::Bind(*anchor, [&](const BackgroundWorker::Completion&) { ++calls; });
    worker->RunWorkerAsync(slowJob);

    // The owner of the callbacks goes first (a component destroyed mid-save).
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    BackgroundWorker kept;
    kept.ProgressChanged = engine::Bind(screen, [&](int) { ++calls; });
    kept.RunWorkerCompleted =
        engine::Bind(screen, [&](const BackgroundWorker::Completion&) { ++calls; });
    kept.RunWorkerAsync(slowJob);

    h.Step();
    // The job is still held back here and ignores cancellation, so destroying the worker must not
    // wait for it, or the test would hang.
    worker.reset();
    engine::GameObject::Destroy(screen);
    // A frame runs after Destroy, so the screen is gone before the jobs are released.
    h.Step();
    release = true;
    // The jobs use the local release flag by reference, so they must have ended before the test
    // returns. The frames that follow would deliver any report still queued.
    BackgroundWorker::WaitIdle();
    h.Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST(BackgroundWorker, JobsRunInTheOrderStarted) {
    harness::Harness h;
    engine::LifeAnchor owner;
    // Guards the list, which the jobs append to off the frame thread.
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::unique_ptr<BackgroundWorker>> workers;
    int done = 0;
    for (int i = 0; i < 20; ++i) {
        // Each worker takes only one job at a time, so twenty are needed to have twenty jobs
        // waiting. Holding them by pointer keeps each in place while the vector grows.
        auto& worker = workers.emplace_back(std::make_unique<BackgroundWorker>());
        worker->RunWorkerCompleted =
            engine::Bind(owner, [&](const BackgroundWorker::Completion&) { ++done; });
        // The index is captured by value, since the job may run when the loop has already moved
        // on.
        worker->RunWorkerAsync([&, i](BackgroundWorker::Job&) {
            std::lock_guard lock(mutex);
            ran.push_back(i);
        });
    }
    ASSERT_TRUE(h.RunUntilInRealTime([&] { return done == 20; }));
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(i);
    // All twenty completions are in, so no job is writing any more and the list can be read
    // without the lock.
    EXPECT_EQ(ran, expected);
}

}  // namespace
