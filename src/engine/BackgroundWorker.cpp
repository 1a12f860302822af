/*
 * Passes work from the frame loop to one shared thread and brings the results back. RunWorkerAsync
 * queues a closure in the Pool; its thread runs the work and posts progress and completion to the
 * Mailbox; DeliverReports empties the Mailbox on the frame loop and calls the owning worker. A
 * State shared by worker and job links the two sides, so the worker may be destroyed while its job
 * is still queued or running.
 */
#include "BackgroundWorker.h"

#include "Log.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct BackgroundWorker::Job::State {
    std::atomic<bool> cancel{false};
    // Frame loop only: the front end, null once it is gone or has started another job.
    BackgroundWorker* owner = nullptr;
};

namespace {

using State = BackgroundWorker::Job::State;

struct Report {
    // Weak, so a report waiting in the mailbox does not keep the state of a destroyed worker
    // alive.
    std::weak_ptr<State> state;
    bool finished = false;
    int percent = 0;
    BackgroundWorker::Completion completion;
};

// Reports from the background thread to the frame loop.
class Mailbox {
public:
    void Post(Report report) {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(std::move(report));
    }
    std::vector<Report> Take() {
        std::lock_guard lock(m_mutex);
        // Swaps the whole list out, so callbacks run without the lock and reports posted meanwhile
        // wait for the next call.
        return std::exchange(m_reports, {});
    }

private:
    std::mutex m_mutex;
    std::vector<Report> m_reports;
};

Mailbox& Reports() {
    static Mailbox mailbox;
    return mailbox;
}

// The one background thread, started on first use and joined at exit (jobs still queued
// then are dropped; the running one finishes).
class Pool {
public:
    Pool() {
        Reports();  // made first, so it outlives the thread that posts to it
        m_thread = std::thread([this] { Loop(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_jobs.clear();
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
    }

private:
    void Loop() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running = true;
            // Unlocked while the job runs, so Post is not held up by a long job; m_running tells
            // WaitIdle that an empty queue is not yet idle.
            lock.unlock();
            job();
            lock.lock();
            m_running = false;
            if (m_jobs.empty())
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

bool BackgroundWorker::Job::CancellationPending() const {
    return m_state->cancel.load();
}

void BackgroundWorker::Job::ReportProgress(int percent) {
    Reports().Post(Report{m_state, false, percent, {}});
}

BackgroundWorker::BackgroundWorker() = default;

BackgroundWorker::~BackgroundWorker() {
    if (m_state) {
        // The destructor does not wait for the job. It asks it to stop, and clearing owner makes
        // DeliverReports drop whatever it still posts.
        m_state->cancel = true;
        m_state->owner = nullptr;
    }
}

bool BackgroundWorker::RunWorkerAsync(Work work) {
    if (m_busy || !work)
        return false;
    if (m_state)
        m_state->owner = nullptr;
    m_state = std::make_shared<State>();
    m_state->owner = this;
    m_busy = true;
    // The closure holds its own share of the state, so the cancel flag stays valid if the worker
    // is destroyed first.
    ThePool().Post([state = m_state, work = std::move(work)] {
        Job job(state);
        Completion completion;
        try {
            work(job);
        } catch (const std::exception& e) {
            completion.error = e.what();
        } catch (...) {
            completion.error = "unknown error";
        }
        // An error wins over cancellation, and a job that ignored the request and ran to its end
        // still counts as cancelled.
        completion.cancelled = completion.error.empty() && state->cancel.load();
        Reports().Post(Report{state, true, 0, std::move(completion)});
    });
    return true;
}

void BackgroundWorker::CancelAsync() {
    if (m_busy && m_state)
        m_state->cancel = true;
}

void BackgroundWorker::Deliver(bool finished, int percent, const Completion& completion) {
    if (!finished) {
        ProgressChanged(percent);
        return;
    }
    // Cleared before the callback, so that the callback can start the next job on this worker.
    m_busy = false;
    // Copied: the callback may destroy this worker.
    Callback<void(const Completion&)> completed = RunWorkerCompleted;
    completed(completion);
}

void BackgroundWorker::DeliverReports() {
    for (const Report& report : Reports().Take()) {
        // Looked up per report: an earlier callback may have destroyed a worker.
        std::shared_ptr<State> state = report.state.lock();
        if (!state || !state->owner)
            continue;
        // A throwing callback is logged and the remaining reports are still delivered.
        try {
            state->owner->Deliver(report.finished, report.percent, report.completion);
        } catch (const std::exception& e) {
            Log::Error("background worker callback error:", e.what());
        } catch (...) {
            Log::Error("background worker callback error: unknown");
        }
    }
}

void BackgroundWorker::WaitIdle() {
    ThePool().WaitIdle();
}

}  // namespace engine
