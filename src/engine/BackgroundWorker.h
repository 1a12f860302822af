#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Callback.h"

namespace engine {

// One job at a time on the engine's background thread, with progress reports and
// cancellation. The job itself runs on that thread; its progress and its completion are
// handed back to the frame loop (the engine delivers them once per frame, after the HTTP
// replies), so the callbacks may touch screen objects. Jobs of every worker run on one
// thread in the order they were started: two saves of one file land in that order.
//
// The front end is frame-loop only. Destroying it (or the owners of its callbacks) while a
// job runs lets the job finish on its thread, but nothing is called back.
class BackgroundWorker {
public:
    // What the job sees on the background thread.
    class Job {
    public:
        // Whether CancelAsync was called; a job checks it between its steps.
        bool CancellationPending() const;
        // Reported to ProgressChanged in a later frame, in order.
        void ReportProgress(int percent);

        // What a job and its front end share (opaque).
        struct State;
        explicit Job(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    private:
        std::shared_ptr<State> m_state;
    };

    struct Completion {
        bool cancelled = false;
        // What the job threw (empty when it ended normally or was cancelled).
        std::string error;
    };

    using Work = std::function<void(Job&)>;

    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Queues the work unless a job of this worker is still running; false when busy.
    bool RunWorkerAsync(Work work);
    // Asks the running job to stop; its completion says cancelled.
    void CancelAsync();
    // From RunWorkerAsync until its completion has been delivered.
    bool IsBusy() const { return m_busy; }

    Callback<void(int)> ProgressChanged;
    Callback<void(const Completion&)> RunWorkerCompleted;

    // Frame loop: hands the reports that arrived since the last call to their workers. The
    // engine calls it once per frame.
    static void DeliverReports();
    // Blocks until every queued job has run (tests; the reports still wait for the frame).
    static void WaitIdle();

private:
    void Deliver(bool finished, int percent, const Completion& completion);

    std::shared_ptr<Job::State> m_state;
    bool m_busy = false;
};

}  // namespace engine
