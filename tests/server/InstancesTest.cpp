// Two cardmath-server processes on one database, as behind a load balancer: what guards
// the wire lives in the database, so it holds across them.
#include "support/Fixtures.h"
#include "support/ServerProcess.h"

#include <chrono>

namespace cardmath::server::test {
namespace {

constexpr std::int64_t kStart = 1618531200;

class InstancesTest : public BackendTest {};

TEST_P(InstancesTest, TwoProcessesShareSessionsThrottleAndReplayGuard) {
    server->AddStudent("minsu", "pw");
    server.reset();  // the two child processes own the database from here
    const std::vector<std::string> settings = {"--login_failure_limit=2"};
    ServerProcess first(CARDMATH_SERVER_EXE, m_database, m_dir.path() + "/first.log", settings);
    ServerProcess second(CARDMATH_SERVER_EXE, m_database, m_dir.path() + "/second.log", settings);
    ASSERT_NE(first.pid(), second.pid());
    WireClient a(first.port(), kTestKey, "tablet", WallClockMs);
    const std::string token = Login(a, "minsu", "pw");

    // A session made by one process is good on the other (from another device id: two
    // clients of one device could stamp one millisecond and meet the replay guard).
    WireClient b(second.port(), kTestKey, "tablet-2", WallClockMs);
    b.cookie = a.cookie;
    const std::string form = SubmitForm(token, kStart, 38, 1, kRecord);
    EXPECT_EQ(Envelope(b.Post("v1/play/submit", form, true)).status, "SUCCESS");

    // A request answered by one process is a replay on the other.
    const std::string request = a.BuildRequest("POST", "v1/play/submit", form, true);
    EXPECT_EQ(Envelope(SendRaw(first.port(), request)).status, "SUCCESS");
    EXPECT_EQ(Envelope(SendRaw(second.port(), request)).resultText, "replayed request");

    // Wrong passwords sent to both count together: the guesser is held back at the limit
    // even with the right password.
    WireClient guesser(first.port(), kTestKey, "guesser", WallClockMs);
    WireClient guesser2(second.port(), kTestKey, "guesser-2", WallClockMs);
    EXPECT_EQ(Envelope(guesser.Post("login", "name=minsu&password=" + Md5Hex("a"), false)).status,
              "FAIL");
    EXPECT_EQ(Envelope(guesser2.Post("login", "name=minsu&password=" + Md5Hex("b"), false)).status,
              "FAIL");
    EXPECT_EQ(Envelope(guesser.Post("login", "name=minsu&password=" + Md5Hex("pw"), false)).status,
              "429");
    WireClient guesser3(second.port(), kTestKey, "guesser-3", WallClockMs);
    EXPECT_EQ(Envelope(guesser3.Post("login", "name=minsu&password=" + Md5Hex("pw"), false)).status,
              "429");
    // The child's own tablet, which logged in before and never failed, still gets in.
    WireClient own(second.port(), kTestKey, "tablet", WallClockMs);
    EXPECT_EQ(Envelope(own.Post("login", "name=minsu&password=" + Md5Hex("pw"), false)).status,
              "SUCCESS");
}

INSTANTIATE_TEST_SUITE_P(Backends, InstancesTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
