/*
 * Runs the app's DataManager against a server on a SQLite file in the test's own folder. SetUp
 * creates the student and gives the app its name and password but does not log in. Each operation
 * hands out an Answers object that its callbacks fill while frames are stepped. The database path
 * and the student id outlive the server, so a test can stop it and call StartServer again on the
 * same data.
 */
#include "ServiceFixture.h"

#include "Storage.h"
#include "shell/GlobalValue.h"

namespace cardmath::account::test {

// The path must be set before StartServer opens it, and the student can be added only once the
// server exists.
void ServiceTest::SetUp() {
    database = "sqlite:" + dir.path() + "/server.db";
    StartServer();
    studentId = server->AddStudent(kName, kPassword);
    data.SetUserName(kName);
    data.SetPassword(kPassword);
}

// The level times are global, and Submit takes a non-empty start time as the test's own choice, so
// they must not leak into the next test.
void ServiceTest::TearDown() {
    StopServer();
    GlobalValue::StartTime.clear();
    GlobalValue::EndTime.clear();
}

// The old server is gone before the new one opens the same database. ServeAt follows because the
// new server may have another port.
void ServiceTest::StartServer() {
    StopServer();
    server = std::make_unique<server::test::TestServer>(database,
                                                        Tune(server::test::TestServer::Defaults()));
    bed.ServeAt(server->port());
}

std::shared_ptr<Answers> ServiceTest::Login() {
    // Each callback holds its own reference, so one that arrives after the wait has timed out
    // still writes to a live object.
    auto answers = std::make_shared<Answers>();
    data.Login(engine::Bind(owner, [answers] { ++answers->loading; }),
               engine::Bind(owner, [answers](const std::string& m) { answers->error = m; }),
               engine::Bind(owner, [answers] { ++answers->success; }),
               engine::Bind(owner, [answers] { ++answers->hidden; }));
    EXPECT_TRUE(bed.RunUntil([&] { return answers->answered(); })) << "login never answered";
    // answered() does not look at the hidden count, so two more frames give callbacks that follow
    // the answer time to arrive.
    bed.harness().Frames(2);
    return answers;
}

// Steps no frames itself, so a test can act while the request is under way. Without a token
// handler DataManager gets a null action and tokenExpired stays 0.
std::shared_ptr<Answers> ServiceTest::StartSubmit(int subject, int stage,
                                                  const std::string& content,
                                                  const std::string& planId,
                                                  bool withTokenHandler) {
    auto answers = std::make_shared<Answers>();
    DataManager::Action token = nullptr;
    if (withTokenHandler)
        token = engine::Bind(owner, [answers] { ++answers->tokenExpired; });
    data.Submit(subject, stage, content, planId,
                engine::Bind(owner, [answers] { ++answers->loading; }),
                engine::Bind(owner, [answers](const std::string& m) { answers->error = m; }),
                engine::Bind(owner, [answers] { ++answers->success; }), token,
                engine::Bind(owner, [answers] { ++answers->hidden; }));
    return answers;
}

std::shared_ptr<Answers> ServiceTest::Submit(int subject, int stage, const std::string& content,
                                             const std::string& planId, bool withTokenHandler) {
    // The start time decides for both values: a test that sets only EndTime has it overwritten.
    // The defaults describe a 60-second level.
    if (GlobalValue::StartTime.empty()) {
        GlobalValue::StartTime = "1618531200";
        GlobalValue::EndTime = "1618531260";
    }
    auto answers = StartSubmit(subject, stage, content, planId, withTokenHandler);
    EXPECT_TRUE(bed.RunUntil([&] { return answers->answered(); })) << "submit never answered";
    bed.harness().Frames(2);
    return answers;
}

// Asks the server's storage directly, not the app. It also gives 0 while the server is stopped, so
// a test must start it again before counting.
std::size_t ServiceTest::StoredRecords() {
    if (!server)
        return 0;
    return server->storage().PlayRecords(studentId, 0, 99999999999LL, 1000).size();
}

}  // namespace cardmath::account::test
