// A server killed hard in the middle of a stream of submissions loses none that it
// answered "SUCCESS".
#include "Storage.h"
#include "support/Fixtures.h"
#include "support/ServerProcess.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace cardmath::server::test {
namespace {

class DurabilityTest : public BackendTest {};

TEST_P(DurabilityTest, EveryAcknowledgedSubmissionSurvivesSigkill) {
    const auto student = server->AddStudent("minsu", "pw");
    server.reset();  // the child process owns the database from here
    const std::string log = m_dir.path() + "/child.log";
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    std::set<std::string> acknowledged;
    std::mutex mutex;
    {
        ServerProcess child(CARDMATH_SERVER_EXE, m_database, log);
        WireClient login(child.port(), kTestKey, "tablet", now);
        const std::string token = Login(login, "minsu", "pw");
        std::atomic<bool> stop{false};
        std::atomic<int> answered{0};
        std::vector<std::thread> senders;
        for (int t = 0; t < 4; ++t) {
            senders.emplace_back([&, t] {
                WireClient client(child.port(), kTestKey, "tablet-" + std::to_string(t), now);
                client.cookie = login.cookie;
                for (int n = 0; !stop; ++n) {
                    const std::string seq = std::to_string(t) + "-" + std::to_string(n);
                    const std::string content =
                        R"({"Items":[],"Result":{"PassOrNot":"1"},"seq":")" + seq + R"("})";
                    const auto reply = client.Post(
                        "v1/play/submit", SubmitForm(token, 1618531200 + n, 38, 1, content), true);
                    if (reply.status == 0) {
                        return;  // the server is gone
                    }
                    if (JsonEnvelope::Parse(reply.body).value_or(JsonEnvelope{}).status ==
                        "SUCCESS") {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(seq);
                        ++answered;
                    }
                }
            });
        }
        while (answered < 200) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        child.Signal(SIGKILL);  // while the senders are mid-request
        stop = true;
        for (auto& sender : senders) {
            sender.join();
        }
    }
    ASSERT_GE(acknowledged.size(), 200u);

    // A new server process starts on the same database; every acknowledged record is there.
    ServerProcess restarted(CARDMATH_SERVER_EXE, m_database, log);
    WireClient client(restarted.port(), kTestKey, "tablet-after", now);
    const std::string token = Login(client, "minsu", "pw");
    EXPECT_FALSE(token.empty());
    Storage storage(m_database, 1);
    std::set<std::string> stored;
    for (const auto& record : storage.PlayRecords(student, 0, 1618531200 + 100000, 1000000)) {
        stored.insert(nlohmann::json::parse(record.content).at("seq").get<std::string>());
    }
    for (const auto& seq : acknowledged) {
        EXPECT_TRUE(stored.count(seq)) << "acknowledged record " << seq << " was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
