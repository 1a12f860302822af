/*
 * Checks login, record submission and the outbox of unsent records, mostly against a running
 * server whose storage the tests read back. Every test logs in first, because submissions need the
 * token and cookie that a login leaves in `data`. Submit then takes its level times from the
 * GlobalValue statics, and the returned answers tell what the caller heard. Where the wire itself
 * matters, `bed.ServeAt` turns the app to a LoopbackServer that captures requests or loses a
 * reply.
 */
#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "Storage.h"
#include "account/OruNetWorkManager.h"
#include "common/Digest.h"
#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SecretStore.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace cardmath::account::test {
namespace {

// A record with what a raw form would break: "&", "=", "+", "%41", quotes and Korean.
const std::string kRecord =
    R"({"Items":[{"Id":"0","Question":"세 더하기 넷은?","Student Answer":"3+4=7&plan_id=9",)"
    R"("Correct Answer":"3+4=7"}],"Result":{"Achievement Rate":"100%41","PassOrNot":"1"}})";

// Runs with the fixture's own server settings; the suites that need other limits override Tune
// instead.
class DataManagerTest : public ServiceTest {};

TEST_F(DataManagerTest, LoginStoresIdTokenAndTheWholeCookie) {
    auto answers = Login();
    EXPECT_EQ(answers->loading, 1);
    EXPECT_EQ(answers->success, 1);
    EXPECT_EQ(answers->hidden, 1);
    // `error` is an optional, and the text after `<<` is evaluated only when the check fails, so
    // it is dereferenced only when it holds a message.
    EXPECT_FALSE(answers->error) << *answers->error;
    EXPECT_TRUE(GameInfoSet::isLoginSuccess);
    EXPECT_EQ(data.GetStudentId(), std::to_string(studentId));
    EXPECT_EQ(data.GetToken().size(), 64u);
    const std::string cookie = data.GetSession();
    // `rfind(text, 0)` can match at position 0 only, which makes this a test of the prefix.
    EXPECT_EQ(cookie.rfind("cardmath_session=", 0), 0u) << cookie;
    // The attributes stay in the stored string, so code that wants only the name and value has to
    // cut at the first ";".
    EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos) << "kept whole: " << cookie;
}

// Each refused login gives its message; only some clear the account, never the name.
TEST_F(DataManagerTest, RefusedLoginsGiveTheirMessagesAndClearing) {
    // `arrange` and `message` are functions, so they run inside the loop, after the restart and
    // the good login. `cleared` tells whether token, cookie and student id must be gone
    // afterwards.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<std::string()> message;
        bool cleared;
    };
    // Advancing the server's clock by 1000 seconds makes the device's timestamp look old. That is
    // the one case here that keeps the token, cookie and id, because the account itself was not
    // refused.
    const Case cases[] = {
        {"wrong password", [&] { data.SetPassword("wrong"); },
         [&] { return texts().account_error; }, true},
        {"device clock off", [&] { server->Advance(1000); }, [&] { return texts().time_error; },
         false},
        {"no stored password", [&] { data.SetPassword(""); }, [&] { return texts().account_error; },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock case leaves its server running ahead, and the pass after it could not log in
        // without a new start.
        StartServer();
        // This login fills the token, cookie and id. Without it the checks for cleared values
        // would pass on fields that had been empty from the start.
        ASSERT_TRUE(Login()->success);
        data.SetPassword(kPassword);
        c.arrange();
        auto answers = Login();
        // A missing error becomes "(none)", so the check fails with a readable difference instead
        // of reading an empty optional.
        EXPECT_EQ(answers->error.value_or("(none)"), c.message());
        EXPECT_EQ(answers->success, 0);
        EXPECT_FALSE(GameInfoSet::isLoginSuccess);
        // Comparing `empty()` with the flag tests both directions: a cleared case must leave
        // nothing, and any other case must not lose what the first login stored.
        EXPECT_EQ(data.GetToken().empty(), c.cleared);
        EXPECT_EQ(data.GetSession().empty(), c.cleared);
        EXPECT_EQ(data.GetStudentId().empty(), c.cleared);
        EXPECT_EQ(data.GetUserName(), kName);
        // The case has left a wrong or empty password, and the next pass begins with a login that
        // must work.
        data.SetUserName(kName);
        data.SetPassword(kPassword);
    }
}

// With a limit of one failure, the first wrong password still gets the ordinary account error and
// the second one meets the throttle.
class ThrottledLoginTest : public ServiceTest {
protected:
    server::Settings Tune(server::Settings settings) override {
        settings.loginFailureLimit = 1;
        return settings;
    }
};

TEST_F(ThrottledLoginTest, TooManyFailuresShowTheServersTextAndKeepOnlyTheName) {
    ASSERT_TRUE(Login()->success);
    data.SetPassword("wrong");
    Login();
    // Set again because a refused login may leave no stored password, and a login without one
    // gives `account_error`, the very message this test must not see.
    data.SetPassword("wrong");
    auto answers = Login();
    ASSERT_TRUE(answers->error);
    // The server's wording is left open here: it only has to differ from the app's own account
    // error and must not be empty.
    EXPECT_NE(*answers->error, texts().account_error);
    EXPECT_FALSE(answers->error->empty());
    EXPECT_TRUE(data.GetPassword().empty());
    EXPECT_TRUE(data.GetToken().empty());
    EXPECT_TRUE(data.GetSession().empty());
    EXPECT_TRUE(data.GetStudentId().empty());
    EXPECT_EQ(data.GetUserName(), kName);
}

TEST_F(DataManagerTest, RecordsArriveAsSentThroughEncodedForms) {
    ASSERT_TRUE(Login()->success);
    auto answers = Submit(38, 3, kRecord);
    EXPECT_EQ(answers->success, 1) << answers->error.value_or("");
    EXPECT_EQ(answers->hidden, 1);
    const auto records = server->storage().PlayRecords(studentId, 0, 99999999999LL, 10);
    ASSERT_EQ(records.size(), 1u);
    // Both sides are parsed, so spacing and key order do not matter but a changed value does. Sent
    // raw, "100%41" would arrive as "100A", and the answer would be cut at its "&".
    EXPECT_EQ(nlohmann::json::parse(records[0].content), nlohmann::json::parse(kRecord));
    EXPECT_EQ(records[0].stageNum, 3);
    EXPECT_EQ(records[0].subjectId, 38);
    EXPECT_EQ(records[0].startTime, 1618531200);
    EXPECT_EQ(records[0].endTime, 1618531260);
    // The record's text contains "&plan_id=9". Had it gone out unencoded, the server would have
    // read it as a field of its own.
    EXPECT_FALSE(records[0].planId);
    EXPECT_EQ(data.waitingRecords(), 0);
}

// Without a session or level times nothing is sent, and the caller still hears back.
TEST_F(DataManagerTest, SubmissionsThatCannotBeSentAnswerAndSendNothing) {
    ASSERT_TRUE(Login()->success);
    const std::string cookie = data.GetSession();
    // Only the cookie is removed. The token stays, so the missing session alone must stop the
    // submission.
    data.SetSession("");
    auto noCookie = Submit(38, 1, kRecord);
    EXPECT_EQ(noCookie->error.value_or("(none)"), texts().submi_error);
    // The refusal comes before any request, so no loading tip is shown that would have to be
    // hidden again.
    EXPECT_EQ(noCookie->loading, 0);
    data.SetSession(cookie);
    GlobalValue::StartTime.clear();
    GlobalValue::EndTime = "1618531260";
    auto noStart = StartSubmit(38, 1, kRecord, "", false);
    EXPECT_EQ(noStart->error.value_or("(none)"), texts().submi_error);
    // A request sent by mistake would need some frames to get through, so the counts are read only
    // after these.
    bed.harness().Frames(10);
    EXPECT_EQ(StoredRecords(), 0u);
    // Such a record is not kept for later either: without a start time or session it does not
    // enter the outbox.
    EXPECT_EQ(data.waitingRecords(), 0);
}

TEST_F(DataManagerTest, HomeworkGoesToItsEndpointWithPlanIdLast) {
    const auto plan = server->storage().AssignHomework(studentId, "2021-04-16", 38, 3, 0);
    ASSERT_TRUE(Login()->success);
    auto answers = Submit(38, 3, kRecord, std::to_string(plan));
    EXPECT_EQ(answers->success, 1) << answers->error.value_or("");
    // The record must be filed under its plan, not merely accepted.
    EXPECT_EQ(server->storage().PlanRecords(plan).size(), 1u);

    // The fields on the wire, in order.
    LoopbackServer capture([](const std::string&) {
        return LoopbackServer::Reply(R"({"status":"SUCCESS","result":{}})");
    });
    // From here on the app talks to the capture server, which answers SUCCESS to everything, so
    // neither plan 12 nor the short content has to make sense to a real server.
    bed.ServeAt(capture.port());
    Submit(38, 3, R"({"x":1})", "12");
    ASSERT_EQ(capture.requests().size(), 1u);
    const std::string request = capture.requests()[0];
    EXPECT_NE(request.find("POST /public/index.php/api/v1/homework/submit "), std::string::npos);
    // The body begins after the blank line that ends the headers; the 4 skips "\r\n\r\n" itself.
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    std::vector<std::string> keys;
    // Collects the field names. For "a=1&b=2" the first pass ends at 3 and takes "a"; in the
    // second, `find` returns npos, `min` turns that into the length 7, "b" is taken, and `at`
    // becomes 8, which ends the loop. This relies on values holding no raw "&".
    for (std::size_t at = 0; at < body.size();) {
        const auto end = std::min(body.find('&', at), body.size());
        keys.push_back(body.substr(at, body.find('=', at) - at));
        at = end + 1;
    }
    // The order is part of the check: `plan_id` closes the record's own fields, and the key,
    // timestamp and signature follow it.
    const std::vector<std::string> expected = {"app_id",     "api_token", "start_time", "end_time",
                                               "subject_id", "stage_num", "content",    "record_id",
                                               "plan_id",    "app_key",   "timestamp",  "sign"};
    EXPECT_EQ(keys, expected) << body;
    EXPECT_NE(body.find("&stage_num=3&"), std::string::npos);
    EXPECT_NE(body.find("&plan_id=12&app_key="), std::string::npos);
}

// The password, token and cookie live only in the credential file (this user alone); no
// log line and nothing in prefs.db holds them or a form body.
TEST_F(DataManagerTest, NoSecretInLogsOrPrefs) {
    // An earlier version kept the password in the plain store.
    engine::PlayerPrefs::SetString(GlobalValue::kuser_password, kPassword);
    // Now the password is in the plain store only, so the login below works only if it is found
    // there and moved.
    engine::SecretStore::Current().Delete(GlobalValue::kuser_password);
    engine::LogCapture log;
    ASSERT_TRUE(Login()->success);
    ASSERT_EQ(Submit(38, 2, kRecord)->success, 1);
    const std::string token = data.GetToken();
    const std::string cookie = data.GetSession();
    const std::string cookieValue = cookie.substr(0, cookie.find(';'));
    // Closed before its file is read, so that the bytes include what the store has written.
    engine::PlayerPrefs::Close();
    const std::string prefs = bed.PrefsBytes();
    ASSERT_FALSE(prefs.empty());
    // Finding the name shows that the search works on real content; the checks for absent secrets
    // would pass on an empty file too.
    EXPECT_NE(prefs.find(kName), std::string::npos) << "the name is in the plain store";
    const std::string logText = log.Text();
    // The password's MD5 counts as a secret as well. `substr(17)` drops "cardmath_session=", which
    // is 17 characters long, so the bare cookie value is searched for. The last two strings are
    // not secrets but marks of a logged form body.
    for (const std::string& secret :
         {std::string(kPassword), Md5Hex(kPassword), token, cookieValue.substr(17),
          std::string("api_token="), std::string("Student Answer")}) {
        EXPECT_EQ(logText.find(secret), std::string::npos) << secret << " in\n" << logText;
        EXPECT_EQ(prefs.find(secret), std::string::npos) << secret << " in prefs.db";
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GlobalValue::kuser_password));
    EXPECT_EQ(data.GetPassword(), kPassword) << "moved, not lost";
    struct stat info {};
    ASSERT_EQ(::stat(bed.credentialsFile().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

// Levels finished while the server is down wait in the outbox and reach the server, in
// order and with their own times, once it is back.
TEST_F(DataManagerTest, OutboxSendsWaitingRecordsOldestFirstWhenTheServerIsBack) {
    ASSERT_TRUE(Login()->success);
    StopServer();
    // Each level overwrites the same two statics, so a waiting record must carry its own copy of
    // the times. The third one, for example, runs from 1618531400 to 1618531450.
    for (int i = 0; i < 3; ++i) {
        GlobalValue::StartTime = std::to_string(1618531200 + i * 100);
        GlobalValue::EndTime = std::to_string(1618531200 + i * 100 + 50);
        auto answers = Submit(38, i + 1, kRecord);
        // The caller is told of the network error even though the record has been kept for later.
        EXPECT_EQ(answers->error.value_or("(none)"), texts().network_error);
    }
    EXPECT_EQ(data.waitingRecords(), 3);
    StartServer();
    data.SendWaitingRecords();
    ASSERT_TRUE(bed.RunUntil([&] { return data.waitingRecords() == 0; }));
    const auto records = server->storage().PlayRecords(studentId, 0, 99999999999LL, 10);
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].stageNum, i + 1);
        EXPECT_EQ(records[i].startTime, 1618531200 + i * 100);
        EXPECT_EQ(records[i].endTime, 1618531250 + i * 100);
    }
    // Rising ids show that the records were also stored in the order in which they were played.
    EXPECT_LT(records[0].id, records[1].id);
    EXPECT_LT(records[1].id, records[2].id);
}

// The server stores a record and its reply is lost on the way back: the resend carries the
// same record id, so the record is still there exactly once.
TEST_F(DataManagerTest, LostReplyAfterTheServerStoredLeavesOneRecord) {
    ASSERT_TRUE(Login()->success);
    // Atomic because the proxy's handler runs outside the test's own thread.
    std::atomic<int> dropped{0};
    const int port = server->port();
    LoopbackServer proxy([&](const std::string& request) -> std::optional<std::string> {
        std::string forwarded = request;
        // Inserted right after the request line; it asks the server to close the connection once
        // it has replied.
        forwarded.insert(forwarded.find("\r\n") + 2, "Connection: close\r\n");
        auto reply = server::test::SendRaw(port, forwarded);
        // The counter moves only for play submissions, because `&&` skips it for other requests.
        // The first submission sees 0 and loses its reply, the resend sees 1 and is passed on.
        if (request.find("/v1/play/submit") != std::string::npos && dropped++ == 0)
            return std::nullopt;  // stored, but the app never hears it
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " OK\r\n";
        // The reply is sent on as one whole body, so the headers that describe the old connection
        // and framing are left out and a new length is written.
        for (const auto& [name, value] : reply.headers)
            if (name != "connection" && name != "content-length" && name != "transfer-encoding")
                text += name + ": " + value + "\r\n";
        return text + "Content-Length: " + std::to_string(reply.body.size()) +
               "\r\nConnection: close\r\n\r\n" + reply.body;
    });
    bed.ServeAt(proxy.port());
    auto first = Submit(38, 1, kRecord);
    EXPECT_EQ(first->error.value_or("(none)"), texts().network_error);
    EXPECT_EQ(StoredRecords(), 1u);
    EXPECT_EQ(data.waitingRecords(), 1);
    data.SendWaitingRecords();
    ASSERT_TRUE(bed.RunUntil([&] { return data.waitingRecords() == 0; }));
    EXPECT_EQ(StoredRecords(), 1u);
    // Two submissions reached the proxy, so the single record is due to the repeated record id and
    // not to a resend that never happened.
    EXPECT_EQ(dropped.load(), 2);
}

// The accepted timestamp window is widened to 30 days, so that moving the server's clock past the
// token's lifetime ends in an expired token and not in the clock error.
class TokenExpiryTest : public ServiceTest {
protected:
    server::Settings Tune(server::Settings settings) override {
        settings.timestampWindowSeconds = 30LL * 86400;
        return settings;
    }
};

// Records from an earlier run have no caller to log in again: the outbox logs in once with
// the stored account when their token has expired, then sends them.
TEST_F(TokenExpiryTest, WaitingRecordsGetOneSilentLoginForAnExpiredToken) {
    ASSERT_TRUE(Login()->success);
    StopServer();
    Submit(38, 1, kRecord);
    ASSERT_EQ(data.waitingRecords(), 1);
    data.ResetSession();  // a new run: no caller waits
    StartServer();
    // A minute beyond the lifetime, so the token has run out for certain when the outbox uses it.
    server->Advance(server->settings().tokenLifetimeSeconds + 60);
    const std::string oldToken = data.GetToken();
    data.SendWaitingRecords();
    ASSERT_TRUE(bed.RunUntil([&] { return data.waitingRecords() == 0; }));
    // A new token proves that the outbox logged in by itself, since the test makes no second call
    // to Login.
    EXPECT_NE(data.GetToken(), oldToken);
    EXPECT_EQ(StoredRecords(), 1u);
}

}  // namespace
}  // namespace cardmath::account::test
