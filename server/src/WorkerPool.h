#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cardmath::server {

// A fixed set of threads running jobs from a bounded queue: the HTTP event loop hands the
// database and password work here, so it never blocks, and refuses work once the queue is
// full instead of letting it grow.
class WorkerPool {
public:
    WorkerPool(int threads, std::size_t maxQueued);
    // Runs what is queued, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job; false when the queue is full or the pool is shutting down.
    bool TryPost(std::function<void()> job);
    // Stops taking jobs, runs those already queued and joins the threads.
    void Shutdown();

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_maxQueued;
    bool m_closed = false;
    std::vector<std::thread> m_threads;
};

}  // namespace cardmath::server
