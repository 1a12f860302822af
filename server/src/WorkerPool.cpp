/*
 * Runs posted jobs on a fixed set of threads that take them in order from one queue under one
 * mutex. Shutdown closes the queue and wakes every thread, and each leaves only when nothing is
 * queued.
 */
#include "WorkerPool.h"

namespace cardmath::server {

WorkerPool::WorkerPool(int threads, std::size_t maxQueued) : m_maxQueued(maxQueued) {
    m_threads.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    Shutdown();
}

bool WorkerPool::TryPost(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_closed || m_jobs.size() >= m_maxQueued) {
            return false;
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

void WorkerPool::Shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_closed || !m_jobs.empty(); });
            // Awake with an empty queue means the pool is closed.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs outside the lock, so others can post and take jobs meanwhile.
        job();
    }
}

}  // namespace cardmath::server
