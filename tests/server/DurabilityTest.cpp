// A server killed hard in the middle of a stream of submissions loses none that it
// answered "SUCCESS".
#include "support/Fixtures.h"
#include "support/ServerProcess.h"
#include "support/SubmitStream.h"

#include <set>

namespace cardmath::server::test {
namespace {

class DurabilityTest : public BackendTest {};

TEST_P(DurabilityTest, EveryAcknowledgedSubmissionSurvivesSigkill) {
    const auto student = server->AddStudent("minsu", "pw");
    server.reset();  // the child process owns the database from here
    const std::string log = m_dir.path() + "/child.log";

    std::set<std::string> acknowledged;
    {
        ServerProcess child(CARDMATH_SERVER_EXE, m_database, log);
        WireClient login(child.port(), kTestKey, "tablet", WallClockMs);
        const std::string token = Login(login, "minsu", "pw");
        SubmitStream stream(child.port(), login.cookie, token, 4);
        stream.WaitForAcknowledged(200);
        child.Signal(SIGKILL);  // while the senders are mid-request
        acknowledged = stream.Stop();
    }
    ASSERT_GE(acknowledged.size(), 200u);

    // A new server process starts on the same database; every acknowledged record is there.
    ServerProcess restarted(CARDMATH_SERVER_EXE, m_database, log);
    WireClient client(restarted.port(), kTestKey, "tablet-after", WallClockMs);
    const std::string token = Login(client, "minsu", "pw");
    EXPECT_FALSE(token.empty());
    const auto stored = StoredSeqs(m_database, student);
    for (const auto& seq : acknowledged) {
        EXPECT_TRUE(stored.count(seq)) << "acknowledged record " << seq << " was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
