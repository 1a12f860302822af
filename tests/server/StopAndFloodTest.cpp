// The cardmath-server process under a busy school's traffic: it stops in bounded time
// with slow clients connected, keeps what it acknowledged, and a login flood does not
// keep its memory.
#include "support/Fixtures.h"
#include "support/ServerProcess.h"
#include "support/SlowClients.h"
#include "support/SubmitStream.h"

#include <sys/wait.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

namespace cardmath::server::test {
namespace {

class StopAndFloodTest : public BackendTest {};

TEST_P(StopAndFloodTest, SigtermWithSlowClientsStopsInTimeAndKeepsAcknowledgedRecords) {
    const auto student = server->AddStudent("minsu", "pw");
    server.reset();  // the child process owns the database from here
    ServerProcess child(CARDMATH_SERVER_EXE, m_database, m_dir.path() + "/child.log",
                        {"--stop_timeout_seconds=2"});
    WireClient login(child.port(), kTestKey, "tablet", WallClockMs);
    const std::string token = Login(login, "minsu", "pw");
    SlowClients slow(child.port(), 200, std::chrono::milliseconds(500));
    ASSERT_EQ(slow.opened(), 200);

    SubmitStream stream(child.port(), login.cookie, token, 4);
    stream.WaitForAcknowledged(100);
    const auto begin = std::chrono::steady_clock::now();
    const int status = child.Signal(SIGTERM, std::chrono::seconds(4));
    const auto took = std::chrono::steady_clock::now() - begin;
    const auto acknowledged = stream.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_LT(took, std::chrono::seconds(3)) << "the stop bound is 2 s";

    const auto stored = StoredSeqs(m_database, student);
    for (const auto& seq : acknowledged) {
        EXPECT_TRUE(stored.count(seq)) << "acknowledged record " << seq << " was lost";
    }
}

TEST_P(StopAndFloodTest, LoginFloodKeepsMemoryBoundedAndGivesItBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    server->AddStudent("minsu", "pw");
    server.reset();
    // 4 MiB per hash: 64 workers hashing at once would hold 256 MiB.
    ServerProcess child(CARDMATH_SERVER_EXE, m_database, m_dir.path() + "/child.log",
                        {"--argon2_memory_kib=4096", "--password_hashes=2", "--threads=64",
                         "--login_failure_limit=1000"});
    const long before = ProcessMemoryKib(child.pid());
    std::atomic<int> success{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 32; ++t) {
        clients.emplace_back([&, t] {
            WireClient client(child.port(), kTestKey, "tablet-" + std::to_string(t), WallClockMs);
            for (int n = 0; n < 1000 / 32 + 1; ++n) {
                const auto reply =
                    client.Post("login", "name=minsu&password=" + Md5Hex("pw"), false);
                if (JsonEnvelope::Parse(reply.body).value_or(JsonEnvelope{}).status == "SUCCESS") {
                    ++success;
                }
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    const long peak = ProcessMemoryKib(child.pid(), "VmHWM");
    const long after = ProcessMemoryKib(child.pid());
    EXPECT_GE(success, 1000);
    // Two hashes at once (8 MiB) beside what 64 busy workers and the database caches
    // need anyway; 64 hashes kept by their workers would be 256 MiB.
    EXPECT_LT(peak - before, 48 * 1024) << "KiB at the peak over " << before;
    EXPECT_LT(after - before, 32 * 1024) << "KiB kept after the flood over " << before;
    std::cout << "resident KiB: " << before << " before, " << peak << " peak, " << after
              << " after the flood\n";
}

INSTANTIATE_TEST_SUITE_P(Backends, StopAndFloodTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
