#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace cardmath::server::test {

// Play records submitted without pause from `threads` devices of one logged-in child, each
// with its own "seq" in the content, until stopped or the server is gone. Remembers which
// ones the server answered "SUCCESS".
class SubmitStream {
public:
    SubmitStream(int port, const std::string& cookie, const std::string& token, int threads);
    ~SubmitStream();
    SubmitStream(const SubmitStream&) = delete;
    SubmitStream& operator=(const SubmitStream&) = delete;

    void WaitForAcknowledged(int count) const;
    // Stops the senders and returns the acknowledged seqs.
    std::set<std::string> Stop();

private:
    std::set<std::string> m_acknowledged;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::vector<std::thread> m_senders;
};

// The seqs of the child's play records stored in the database.
std::set<std::string> StoredSeqs(const std::string& database, std::int64_t studentId);

}  // namespace cardmath::server::test
