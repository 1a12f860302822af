/*
 * Keeps several threads posting play records and collects the seqs the server confirmed, which can
 * then be compared with what StoredSeqs reads from the database. Each sender has its own client
 * and loops until m_stop is set or a reply has status 0. The confirmed seqs go into one set shared
 * under m_mutex.
 */
#include "SubmitStream.h"

#include "Fixtures.h"
#include "ServerProcess.h"
#include "Storage.h"

#include <chrono>

namespace cardmath::server::test {

namespace {

constexpr std::int64_t kFirstStart = 1618531200;

}  // namespace

SubmitStream::SubmitStream(int port, const std::string& cookie, const std::string& token,
                           int threads) {
    for (int t = 0; t < threads; ++t) {
        // The strings are captured by value because the threads outlive the constructor's
        // arguments.
        m_senders.emplace_back([this, port, cookie, token, t] {
            WireClient client(port, kTestKey, "tablet-" + std::to_string(t), WallClockMs);
            client.cookie = cookie;
            for (int n = 0; !m_stop; ++n) {
                // The thread number comes first, so seqs differ across senders: the sixth record
                // of thread 2 is "2-5".
                const std::string seq = std::to_string(t) + "-" + std::to_string(n);
                const std::string content =
                    R"({"Items":[],"Result":{"PassOrNot":"1"},"seq":")" + seq + R"("})";
                const auto reply = client.Post(
                    "v1/play/submit", SubmitForm(token, kFirstStart + n, 38, 1, content), true);
                if (reply.status == 0) {
                    return;  // the server is gone
                }
                if (JsonEnvelope::Parse(reply.body).value_or(JsonEnvelope{}).status == "SUCCESS") {
                    std::lock_guard lock(m_mutex);
                    m_acknowledged.insert(seq);
                    // Counted after the insert, so once WaitForAcknowledged(10) returns, the set
                    // holds at least 10 seqs.
                    ++m_answered;
                }
            }
        });
    }
}

SubmitStream::~SubmitStream() {
    Stop();
}

void SubmitStream::WaitForAcknowledged(int count) const {
    while (m_answered < count) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::set<std::string> SubmitStream::Stop() {
    m_stop = true;
    for (auto& sender : m_senders) {
        // A second call finds nothing to join, so the destructor can run after a test has already
        // called Stop.
        if (sender.joinable()) {
            sender.join();
        }
    }
    std::lock_guard lock(m_mutex);
    return m_acknowledged;
}

std::set<std::string> StoredSeqs(const std::string& database, std::int64_t studentId) {
    Storage storage(database, 1);
    std::set<std::string> stored;
    for (const auto& record : storage.PlayRecords(studentId, 0, kFirstStart + 100000, 1000000)) {
        stored.insert(nlohmann::json::parse(record.content).at("seq").get<std::string>());
    }
    return stored;
}

}  // namespace cardmath::server::test
