// The wire contract with the app: requests built byte for byte as the app builds them,
// replies checked for every field the app reads.
#include "Storage.h"
#include "TimeZone.h"
#include "support/Fixtures.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace cardmath::server::test {
namespace {

using nlohmann::json;

constexpr std::int64_t kApril16 = 1618531200;  // 2021-04-16T00:00:00Z

std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

class ContractTest : public BackendTest {};

TEST_P(ContractTest, LoginAnswersUserIdTokenAndHttpOnlyCookie) {
    const auto id = server->AddStudent("민수", "secret 1");
    auto client = server->Client();
    const std::string md5 = Md5Hex("secret 1");
    const std::string request =
        client.BuildRequest("POST", "login", "name=민수&password=" + md5, false);
    // The app's form: its fields, then the signature, nothing escaped but "+".
    EXPECT_NE(request.find("\r\n\r\nname=민수&password=" + md5 + "&app_key=device-1&timestamp="),
              std::string::npos);

    const auto reply = client.Post("login", "name=민수&password=" + md5, false, true);
    ASSERT_EQ(reply.status, 200);
    const auto envelope = Envelope(reply);
    EXPECT_EQ(envelope.status, "SUCCESS");
    const auto result = json::parse(envelope.resultJson);
    EXPECT_EQ(result.at("user").at("id"), id);
    EXPECT_EQ(result.at("token").get<std::string>().size(), 64u);

    const std::string cookie = reply.Header("set-cookie");
    EXPECT_EQ(cookie.rfind("cardmath_session=", 0), 0u) << cookie;
    EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("Max-Age=" + std::to_string(server->settings().tokenLifetimeSeconds)),
              std::string::npos);
}

TEST_P(ContractTest, PlayRecordRoundTripsInBothFormEncodings) {
    server->AddStudent("minsu", "pw");
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");

    // As the app sends it: raw quotes, blanks and Korean; "+" as "%2B"; "%" raw.
    const std::string appForm = SubmitForm(token, kApril16 + 3600, 38, 3, kRecord);
    const std::string request = client.BuildRequest("POST", "v1/play/submit", appForm, true);
    EXPECT_NE(request.find(R"("Student Answer":"3%2B4=7")"), std::string::npos);
    EXPECT_NE(request.find("세 더하기 넷은?"), std::string::npos);
    EXPECT_NE(request.find(R"("100%")"), std::string::npos);
    EXPECT_NE(request.find("Cookie: " + client.cookie + "\r\n"), std::string::npos);
    const auto plain = SendRaw(server->port(), request);
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(Envelope(plain).status, "SUCCESS") << plain.body;

    // A client that percent-encodes everything (its "+" would mean a blank).
    const std::string encodedForm =
        SubmitForm(token, kApril16 + 7200, 39, 4, PercentEncode(kRecord));
    const auto encoded = client.Post("v1/play/submit", encodedForm, true);
    EXPECT_EQ(Envelope(encoded).status, "SUCCESS") << encoded.body;

    const auto list = client.Get("v1/play/list",
                                 "app_id=4&start_time=" + std::to_string(kApril16) + "&end_time=" +
                                     std::to_string(kApril16 + 86399) + "&api_token=" + token,
                                 true);
    const auto envelope = Envelope(list);
    ASSERT_EQ(envelope.status, "SUCCESS") << list.body;
    const auto result = json::parse(envelope.resultJson);
    ASSERT_EQ(result.size(), 1u) << result;
    const auto& day = result.at("2021-04-16");
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].at("subject_id"), 38);
    EXPECT_EQ(day[0].at("stage_num"), 3);
    EXPECT_EQ(day[0].at("content"), json::parse(kRecord));
    EXPECT_EQ(day[1].at("subject_id"), 39);
    EXPECT_EQ(day[1].at("content"), json::parse(kRecord));
    EXPECT_EQ(day[0].at("content").at("Items")[0].at("Student Answer"), "3+4=7");
}

TEST_P(ContractTest, HomeworkMovesFromNostartToDoingToDone) {
    const auto id = server->AddStudent("minsu", "pw");
    const auto plan = server->storage().AssignHomework(id, "2021-04-09", 38, 5, 0);
    server->storage().AssignHomework(id, "2021-05-01", 38, 6, 0);  // another month
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    const std::string monthStamp = std::to_string(kApril16 - 86400);  // the 15th, as the app sends
    auto homework = [&] {
        const auto reply = client.Get("v1/homework/list",
                                      "app_id=4&month=" + monthStamp + "&api_token=" + token, true);
        const auto envelope = Envelope(reply);
        EXPECT_EQ(envelope.status, "SUCCESS") << reply.body;
        const auto result = json::parse(envelope.resultJson);
        EXPECT_EQ(result.size(), 1u) << result;
        return result.at("2021-04-09").at(0);
    };
    auto submit = [&](const std::string& record) {
        const auto reply = client.Post(
            "v1/homework/submit",
            SubmitForm(token, kApril16, 38, 5, record) + "&plan_id=" + std::to_string(plan), true);
        EXPECT_EQ(Envelope(reply).status, "SUCCESS") << reply.body;
    };

    auto entry = homework();
    EXPECT_EQ(entry.at("status"), "NOSTART");
    EXPECT_EQ(entry.at("plan_id"), plan);
    EXPECT_EQ(entry.at("subject_id"), 38);
    EXPECT_EQ(entry.at("stage_num"), 5);
    EXPECT_TRUE(entry.at("detail").empty());

    // An attempt at another level does not count for this plan.
    const auto otherLevel = client.Post(
        "v1/homework/submit",
        SubmitForm(token, kApril16, 38, 6, kRecord) + "&plan_id=" + std::to_string(plan), true);
    EXPECT_EQ(Envelope(otherLevel).status, "FAIL");
    EXPECT_EQ(homework().at("status"), "NOSTART");

    submit(FailedRecord());
    entry = homework();
    EXPECT_EQ(entry.at("status"), "DOING");
    ASSERT_EQ(entry.at("detail").size(), 1u);
    EXPECT_EQ(entry.at("detail")[0].at("content"), json::parse(FailedRecord()));

    submit(kRecord);
    EXPECT_EQ(homework().at("status"), "DONE");
    submit(FailedRecord());  // a later failed attempt does not undo a pass
    entry = homework();
    EXPECT_EQ(entry.at("status"), "DONE");
    EXPECT_EQ(entry.at("detail").size(), 3u);

    // Attempts of a homework are plays too.
    const auto plays = client.Get("v1/play/list",
                                  "app_id=4&start_time=" + std::to_string(kApril16) + "&end_time=" +
                                      std::to_string(kApril16 + 60) + "&api_token=" + token,
                                  true);
    EXPECT_EQ(json::parse(Envelope(plays).resultJson).at("2021-04-16").size(), 3u);
}

// A record sent again under its device-made id (its first reply was lost) is stored once
// and answered as before; records without an id are all kept, as older apps send them.
TEST_P(ContractTest, RecordIdStoresARecordOnce) {
    const auto minsu = server->AddStudent("minsu", "pw");
    const auto jiwoo = server->AddStudent("jiwoo", "pw");
    const auto plan = server->storage().AssignHomework(minsu, "2021-04-16", 38, 5, 0);
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    auto submit = [&](WireClient& c, const std::string& t, const std::string& extra,
                      const std::string& endpoint = "v1/play/submit", int stage = 3) {
        return Envelope(
            c.Post(endpoint, SubmitForm(t, kApril16, 38, stage, kRecord) + extra, true));
    };

    const auto first = submit(client, token, "&record_id=3f2a-b_9");
    const auto again = submit(client, token, "&record_id=3f2a-b_9");
    EXPECT_EQ(first.status, "SUCCESS");
    EXPECT_EQ(again.status, "SUCCESS");
    EXPECT_EQ(json::parse(first.resultJson).at("id"), json::parse(again.resultJson).at("id"));
    submit(client, token, "");
    submit(client, token, "");
    EXPECT_EQ(server->storage().PlayRecords(minsu, 0, kApril16 + 86400, 100).size(), 3u)
        << "one for the id, two without";

    // The id is the student's own: another student's record with the same id is its own.
    auto other = server->Client("device-2");
    EXPECT_EQ(submit(other, Login(other, "jiwoo", "pw"), "&record_id=3f2a-b_9").status, "SUCCESS");
    EXPECT_EQ(server->storage().PlayRecords(jiwoo, 0, kApril16 + 86400, 100).size(), 1u);

    const std::string homework = "&record_id=hw1&plan_id=" + std::to_string(plan);
    EXPECT_EQ(submit(client, token, homework, "v1/homework/submit", 5).status, "SUCCESS");
    EXPECT_EQ(submit(client, token, homework, "v1/homework/submit", 5).status, "SUCCESS");
    EXPECT_EQ(server->storage().PlanRecords(plan).size(), 1u);

    for (const std::string& bad : std::vector<std::string>{"&record_id=", "&record_id=a%20b",
                                                           "&record_id=" + std::string(65, 'a')}) {
        EXPECT_EQ(submit(client, token, bad).status, "FAIL") << bad;
    }
}

TEST_P(ContractTest, WrongPasswordAndStaleTimestampFail) {
    server->AddStudent("minsu", "pw");
    auto client = server->Client();
    const auto wrong = client.Post("login", "name=minsu&password=" + Md5Hex("nope"), false, true);
    EXPECT_EQ(Envelope(wrong).status, "FAIL");
    EXPECT_FALSE(Envelope(wrong).resultText.empty());
    EXPECT_TRUE(wrong.Header("set-cookie").empty());
    const auto unknown = client.Post("login", "name=nobody&password=" + Md5Hex("pw"), false);
    EXPECT_EQ(unknown.body, wrong.body);  // an unknown name reads like a wrong password

    // A device clock 6 minutes behind the server (the window is 5).
    auto late = WireClient(server->port(), kTestKey, "device-2",
                           [this] { return server->NowMs() - 6 * 60 * 1000; });
    const auto stale = late.Post("login", "name=minsu&password=" + Md5Hex("pw"), false);
    EXPECT_EQ(Envelope(stale).status, "FAIL");
    EXPECT_EQ(Envelope(stale).resultText, "TIMEOUT");
}

// A device clock ahead of the server: inside the 5-minute window the login goes through, past
// it the request is refused as it is for a clock behind.
TEST_P(ContractTest, ATimestampTooFarInTheFutureFails) {
    server->AddStudent("minsu", "pw");
    const std::pair<int, const char*> cases[] = {{4, "SUCCESS"}, {6, "FAIL"}};
    for (const auto& [minutesAhead, status] : cases) {
        auto ahead = WireClient(
            server->port(), kTestKey, "device-2",
            [this, minutes = minutesAhead] { return server->NowMs() + minutes * 60 * 1000; });
        const auto reply = ahead.Post("login", "name=minsu&password=" + Md5Hex("pw"), false);
        EXPECT_EQ(Envelope(reply).status, status) << minutesAhead << " minutes ahead";
        if (std::string(status) == "FAIL") {
            EXPECT_EQ(Envelope(reply).resultText, "TIMEOUT");
        }
    }
}

TEST_P(ContractTest, UnknownExpiredOrForeignSessionIsTokenUnsettle) {
    server->AddStudent("minsu", "pw");
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    const std::string form = SubmitForm(token, kApril16, 38, 1, kRecord);
    auto expectUnsettle = [&](WireClient& c, const std::string& submitForm) {
        const auto reply = c.Post("v1/play/submit", submitForm, true);
        EXPECT_EQ(Envelope(reply).status, "FAIL") << reply.body;
        EXPECT_EQ(Envelope(reply).resultText, "Token Unsettle");
    };

    expectUnsettle(client, SubmitForm(std::string(64, 'a'), kApril16, 38, 1, kRecord));
    WireClient noCookie = server->Client("device-2");
    expectUnsettle(noCookie, form);
    WireClient otherCookie = server->Client("device-3");
    Login(otherCookie, "minsu", "pw");  // a second session of the same student
    expectUnsettle(otherCookie, form);  // its cookie does not go with the first token

    EXPECT_EQ(Envelope(client.Post("v1/play/submit", form, true)).status, "SUCCESS");
    server->Advance(server->settings().tokenLifetimeSeconds + 1);
    expectUnsettle(client, form);
    const auto list =
        client.Get("v1/play/list", "app_id=4&start_time=0&end_time=86400&api_token=" + token, true);
    EXPECT_EQ(Envelope(list).resultText, "Token Unsettle");

    // The app's answer to "Token Unsettle": log in again, repeat once.
    const std::string fresh = Login(client, "minsu", "pw");
    EXPECT_EQ(
        Envelope(client.Post("v1/play/submit", SubmitForm(fresh, kApril16, 38, 1, kRecord), true))
            .status,
        "SUCCESS");
}

TEST_P(ContractTest, LogoutEndsTheSession) {
    server->AddStudent("minsu", "pw");
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    const auto logout = client.Post("logout", "", true);
    EXPECT_EQ(Envelope(logout).status, "SUCCESS");
    const auto reply =
        client.Post("v1/play/submit", SubmitForm(token, kApril16, 38, 1, kRecord), true);
    EXPECT_EQ(Envelope(reply).resultText, "Token Unsettle");
}

class ThrottleTest : public BackendTest {
protected:
    Settings Tune(Settings settings) override {
        settings.loginFailureLimit = 3;
        settings.loginFailureWindowSeconds = 600;
        return settings;
    }
};

TEST_P(ThrottleTest, RepeatedFailuresPerAccountOrDeviceAnswer429) {
    server->AddStudent("minsu", "pw");
    server->AddStudent("jiwoo", "pw");
    auto client = server->Client("tablet-a");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            Envelope(client.Post("login", "name=minsu&password=" + Md5Hex("x"), false)).status,
            "FAIL");
    }
    // Now even the right password is held back, from any device.
    auto other = server->Client("tablet-b");
    const auto held = other.Post("login", "name=minsu&password=" + Md5Hex("pw"), false);
    const auto envelope = Envelope(held);
    EXPECT_EQ(held.status, 200);
    EXPECT_EQ(envelope.status, "429");
    EXPECT_NE(envelope.resultText.find("try again in 10 minutes"), std::string::npos)
        << envelope.resultText;
    EXPECT_TRUE(held.Header("set-cookie").empty());
    // The failing device is held back for other accounts too; other devices are not.
    EXPECT_EQ(Envelope(client.Post("login", "name=jiwoo&password=" + Md5Hex("pw"), false)).status,
              "429");
    EXPECT_EQ(Envelope(other.Post("login", "name=jiwoo&password=" + Md5Hex("pw"), false)).status,
              "SUCCESS");

    server->Advance(601);
    EXPECT_EQ(Envelope(other.Post("login", "name=minsu&password=" + Md5Hex("pw"), false)).status,
              "SUCCESS");
}

// Anyone who knows a child's name can lock the account; the child's own tablet, which
// logged in before and has not failed since, still gets in. An unknown device does not:
// device ids are the client's to choose.
TEST_P(ThrottleTest, LockedAccountStillLetsInTheChildsOwnDevice) {
    server->AddStudent("minsu", "pw");
    auto child = server->Client("childs-tablet");
    Login(child, "minsu", "pw");
    auto lock = [&](const std::string& guesser) {
        auto client = server->Client(guesser);
        for (int i = 0; i < 3; ++i) {
            client.Post("login", "name=minsu&password=" + Md5Hex("x"), false);
        }
        return client;
    };
    auto guesser = lock("guesser-1");
    auto stranger = server->Client("never-seen");
    const std::string right = "name=minsu&password=" + Md5Hex("pw");
    EXPECT_EQ(Envelope(stranger.Post("login", right, false)).status, "429");
    EXPECT_EQ(Envelope(guesser.Post("login", right, false)).status, "429");
    EXPECT_EQ(Envelope(child.Post("login", right, false)).status, "SUCCESS");

    // Locked again: the child's tablet gets one try, and after a wrong one it is held too.
    lock("guesser-2");
    EXPECT_EQ(
        Envelope(child.Post("login", "name=minsu&password=" + Md5Hex("typo"), false)).resultText,
        "Wrong name or password");
    EXPECT_EQ(Envelope(child.Post("login", right, false)).status, "429");
}

// Guesses sent at once must not each pass the count before any failure is written.
TEST_P(ThrottleTest, ConcurrentGuessesStopAtTheLimit) {
    server->AddStudent("minsu", "pw");
    std::vector<WireClient> clients;
    for (int i = 0; i < 16; ++i) {
        clients.push_back(server->Client("tablet-" + std::to_string(i)));
    }
    std::vector<std::string> statuses(clients.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        threads.emplace_back([&, i] {
            const auto reply =
                clients[i].Post("login", "name=minsu&password=" + Md5Hex("guess"), false);
            statuses[i] = JsonEnvelope::Parse(reply.body).value_or(JsonEnvelope{}).status;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "FAIL"), 3);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "429"), 13);
    // Held back, and the guesses beyond the limit did not add to the hold.
    EXPECT_EQ(
        Envelope(clients[0].Post("login", "name=minsu&password=" + Md5Hex("pw"), false)).status,
        "429");
    server->Advance(601);
    EXPECT_EQ(
        Envelope(clients[0].Post("login", "name=minsu&password=" + Md5Hex("pw"), false)).status,
        "SUCCESS");
}

class SeoulTest : public BackendTest {
protected:
    Settings Tune(Settings settings) override {
        settings.timeZone = "Asia/Seoul";
        return settings;
    }
};

TEST_P(SeoulTest, DateKeysFollowTheServerTimeZone) {
    const auto id = server->AddStudent("minsu", "pw");
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    // 2021-04-01 16:30 UTC is already 2 April in Seoul.
    const std::int64_t start = 1617294600;
    ASSERT_EQ(
        Envelope(client.Post("v1/play/submit", SubmitForm(token, start, 37, 2, kRecord), true))
            .status,
        "SUCCESS");
    const auto list =
        client.Get("v1/play/list",
                   "app_id=4&start_time=" + std::to_string(start - 3600) +
                       "&end_time=" + std::to_string(start + 3600) + "&api_token=" + token,
                   true);
    const auto result = json::parse(Envelope(list).resultJson);
    EXPECT_TRUE(result.contains("2021-04-02")) << result;

    // The month stamp is read in the same zone: 1 May 00:30 in Seoul is still April in UTC.
    server->storage().AssignHomework(id, "2021-05-20", 37, 1, 0);
    const auto homework =
        client.Get("v1/homework/list", "app_id=4&month=1619796600&api_token=" + token, true);
    EXPECT_TRUE(json::parse(Envelope(homework).resultJson).contains("2021-05-20")) << homework.body;
}

INSTANTIATE_TEST_SUITE_P(Backends, ContractTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);
INSTANTIATE_TEST_SUITE_P(Backends, ThrottleTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);
INSTANTIATE_TEST_SUITE_P(Backends, SeoulTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         ParamName);

}  // namespace
}  // namespace cardmath::server::test
