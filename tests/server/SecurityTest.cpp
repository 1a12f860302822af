// What an attacker on the network or another student can and cannot do.
#include "Storage.h"
#include "common/RequestSignature.h"
#include "support/Fixtures.h"

namespace cardmath::server::test {
namespace {

using nlohmann::json;

// Midnight UTC on 16 April 2021 in Unix seconds, the day under which the tests expect the records
// to be listed.
constexpr std::int64_t kStart = 1618531200;

class SecurityTest : public BackendTest {
protected:
    // Asks for one day either side of kStart, 1618444800 to 1618617600. The token is passed apart
    // from the client, so a test can pair one student's session with another's token.
    HttpReply List(WireClient& client, const std::string& token) {
        return client.Get("v1/play/list",
                          "app_id=4&start_time=" + std::to_string(kStart - 86400) +
                              "&end_time=" + std::to_string(kStart + 86400) + "&api_token=" + token,
                          true);
    }
};

TEST_P(SecurityTest, UnsignedOrWronglySignedRequestsAreRefused) {
    server->AddStudent("minsu", "pw");
    const std::string login = "name=minsu&password=" + Md5Hex("pw");
    // Takes its time from the server's clock, so the key is the one thing wrong with the request.
    auto wrongKey = WireClient(server->port(), "00000000000000000000000000000000", "device-1",
                               [this] { return server->NowMs(); });
    const auto forged = wrongKey.Post("login", login, false);
    EXPECT_EQ(Envelope(forged).status, "FAIL");
    EXPECT_EQ(Envelope(forged).resultText, "bad signature");
    // A refused login must not hand out a session either.
    EXPECT_TRUE(forged.Header("set-cookie").empty());

    // Signature of another device id, or no signature at all.
    const std::string ts = std::to_string(server->NowMs());
    // Key and timestamp are right, but the digest was made for device-1 while the form claims
    // device-2. The refusal shows that a signature is bound to its device id.
    const std::string body = login + "&app_key=device-2&timestamp=" + ts +
                             "&sign=" + RequestSignature::Digest(kTestKey, "device-1", ts);
    const auto swapped =
        SendRaw(server->port(),
                "POST /public/index.php/api/login HTTP/1.1\r\nContent-Type: "
                "application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    EXPECT_EQ(Envelope(swapped).resultText, "bad signature");
    // Sends the login fields without app_key, timestamp or sign. The answer differs from the one
    // for a wrong signature, so the two cases stay distinguishable.
    const auto unsigned_ =
        SendRaw(server->port(),
                "POST /public/index.php/api/login HTTP/1.1\r\nContent-Type: "
                "application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(login.size()) + "\r\nConnection: close\r\n\r\n" + login);
    EXPECT_EQ(Envelope(unsigned_).status, "FAIL");
    EXPECT_EQ(Envelope(unsigned_).resultText, "the request is not signed");
}

// Each case sends the same bytes twice. The first answer varies with the case, the second must be
// the replay refusal, and the number of stored records must not move between them.
TEST_P(SecurityTest, ReplayedRequestIsRefusedAndNotStored) {
    const auto minsu = server->AddStudent("minsu", "pw");
    const auto plan = server->storage().AssignHomework(minsu, "2021-04-16", 38, 1, 0);
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    // Left open at plan_id= so that the rows can append a real plan or an unknown one.
    const std::string homework = SubmitForm(token, kStart, 38, 1, kRecord) + "&plan_id=";
    // Submissions spend their signature in the record's transaction, or alone when they
    // refuse it: a replay is refused either way and stores nothing.
    struct Case {
        const char* what;
        std::string endpoint;
        std::string form;
        std::string firstStatus;
        // Only the list row overrides this, which also shows that requests that merely read are
        // guarded against replay.
        const char* method = "POST";
    };
    const Case cases[] = {
        {"a stored play record", "v1/play/submit", SubmitForm(token, kStart, 38, 1, kRecord),
         "SUCCESS"},
        {"a refused play record", "v1/play/submit", SubmitForm(token, kStart, 38, 1, "[1]"),
         "FAIL"},
        {"a stored homework record", "v1/homework/submit", homework + std::to_string(plan),
         "SUCCESS"},
        {"an unknown plan", "v1/homework/submit", homework + "999999", "FAIL"},
        {"a bad token", "v1/play/submit", SubmitForm(std::string(64, 'a'), kStart, 38, 1, kRecord),
         "FAIL"},
        {"a list", "v1/play/list", "app_id=4&api_token=" + token + "&start_time=0&end_time=1",
         "SUCCESS", "GET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built once and sent twice, so timestamp and signature are identical. Building it again
        // for the second send would sign a new request instead of replaying this one.
        const std::string request = client.BuildRequest(c.method, c.endpoint, c.form, true);
        EXPECT_EQ(Envelope(SendRaw(server->port(), request)).status, c.firstStatus);
        // Counted after the first answer, so the same comparison serves rows that store a record
        // and rows that store none.
        const auto stored = server->storage().PlayRecords(minsu, 0, kStart + 86400, 100).size();
        const auto replayed = Envelope(SendRaw(server->port(), request));
        EXPECT_EQ(replayed.status, "FAIL");
        EXPECT_EQ(replayed.resultText, "replayed request");
        EXPECT_EQ(server->storage().PlayRecords(minsu, 0, kStart + 86400, 100).size(), stored);
    }
    // One play record and one homework record: a homework submission is counted among the play
    // records too, and the other four rows add nothing.
    EXPECT_EQ(server->storage().PlayRecords(minsu, 0, kStart + 86400, 100).size(), 2u);
}

TEST_P(SecurityTest, OneStudentNeverReadsOrWritesAnothersRecords) {
    const auto minsu = server->AddStudent("minsu", "pw1");
    const auto jiwoo = server->AddStudent("jiwoo", "pw2", "teacher-2");
    const auto jiwooPlan = server->storage().AssignHomework(jiwoo, "2021-04-16", 38, 1, 0);
    auto a = server->Client("tablet-a");
    auto b = server->Client("tablet-b");
    const std::string tokenA = Login(a, "minsu", "pw1");
    const std::string tokenB = Login(b, "jiwoo", "pw2");
    ASSERT_EQ(
        Envelope(a.Post("v1/play/submit", SubmitForm(tokenA, kStart, 38, 1, kRecord), true)).status,
        "SUCCESS");

    // jiwoo sees nothing of minsu's, with her own session or with minsu's token.
    EXPECT_EQ(json::parse(Envelope(List(b, tokenB)).resultJson), json::object());
    // The session is jiwoo's and valid, but the token belongs to minsu's login. A token is refused
    // outside its own session, even for reading.
    EXPECT_EQ(Envelope(List(b, tokenA)).resultText, "Token Unsettle");
    // Shows that the record is there to be found, so the empty list jiwoo got is not just the
    // result of a failed submission.
    EXPECT_EQ(json::parse(Envelope(List(a, tokenA)).resultJson).at("2021-04-16").size(), 1u);

    // minsu cannot submit into jiwoo's homework plan.
    const auto foreign = a.Post(
        "v1/homework/submit",
        SubmitForm(tokenA, kStart, 38, 1, kRecord) + "&plan_id=" + std::to_string(jiwooPlan), true);
    EXPECT_EQ(Envelope(foreign).status, "FAIL");
    const auto plans = server->storage().HomeworkPlans(jiwoo, "2021-04-01", "2021-04-30");
    ASSERT_EQ(plans.size(), 1u);
    // The refusal must leave no trace on either side: the plan is not started and has no record,
    // and minsu still has only the play record submitted earlier, so the refused one was not kept
    // as an ordinary play record.
    EXPECT_EQ(plans[0].status, "NOSTART");
    EXPECT_TRUE(server->storage().PlanRecords(jiwooPlan).empty());
    EXPECT_EQ(server->storage().PlayRecords(minsu, 0, kStart + 86400, 100).size(), 1u);
}

TEST_P(SecurityTest, OversizedAndMalformedFormsGetACleanError) {
    server->AddStudent("minsu", "pw");
    auto client = server->Client();
    const std::string token = Login(client, "minsu", "pw");
    struct Case {
        const char* what;
        std::string form;
        int httpStatus;
        const char* text;  // part of the result text
    };
    // With the JSON around it the content comes to 7022 bytes. It is valid JSON, so only its
    // length can be at fault, and the 200 shows that it still fits the HTTP body limit, which the
    // 20000-byte row exceeds.
    const std::string big(7001, 'x');
    // The HTTP status tells where a form fails: 413 for the body size, 400 when the fields cannot
    // be read unambiguously, 200 with FAIL in the envelope when a field's value is refused. The
    // wrong app id row cuts the first eight characters, app_id=4, off the usual form and puts
    // app_id=5 in their place, so it relies on SubmitForm beginning with that field.
    const Case cases[] = {
        {"content over the limit",
         SubmitForm(token, kStart, 38, 1, R"({"Items":[],"pad":")" + big + R"("})"), 200,
         "content is longer"},
        {"body over the HTTP limit", SubmitForm(token, kStart, 38, 1, std::string(20000, 'y')), 413,
         "too large"},
        {"content not JSON", SubmitForm(token, kStart, 38, 1, "{not json"), 200, "JSON object"},
        {"content a JSON list", SubmitForm(token, kStart, 38, 1, "[1,2]"), 200, "JSON object"},
        {"field twice", SubmitForm(token, kStart, 38, 1, kRecord) + "&stage_num=2", 400, "twice"},
        {"no field name", "=1&" + SubmitForm(token, kStart, 38, 1, kRecord), 400, "without a name"},
        {"stage not a number", SubmitForm(token, kStart, 38, 0, kRecord), 200, "stage_num"},
        {"end before start",
         "app_id=4&api_token=" + token +
             "&start_time=100&end_time=99&subject_id=38&stage_num=1"
             "&content={}",
         200, "end_time"},
        {"wrong app id", "app_id=5" + SubmitForm(token, kStart, 38, 1, kRecord).substr(8), 200,
         "app_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = client.Post("v1/play/submit", c.form, true);
        EXPECT_EQ(reply.status, c.httpStatus);
        const auto envelope = Envelope(reply);
        EXPECT_EQ(envelope.status, "FAIL");
        // Matches a part of the text, enough to prove that the row failed for its own reason and
        // not for an earlier check.
        EXPECT_NE(envelope.resultText.find(c.text), std::string::npos) << envelope.resultText;
    }
    // Not HTTP at all, then an unknown endpoint, a wrong method: still envelopes or a
    // closed connection, and the server keeps serving.
    SendRaw(server->port(), "\x01\x02garbage\r\n\r\n");
    const auto missing = client.Post("v2/nothing", "", false);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(Envelope(missing).status, "FAIL");
    // The endpoint exists but takes POST, hence 405 where the unknown path above gives 404.
    const auto method = client.Get("login", "", false);
    EXPECT_EQ(method.status, 405);
    EXPECT_EQ(Envelope(method).status, "FAIL");
    const auto id = server->storage().FindAccount("minsu")->id;
    // No row left a record behind, although they were sent with a valid login.
    EXPECT_TRUE(server->storage().PlayRecords(id, 0, kStart + 86400, 100).empty());
    // The session opened before all the bad requests still works.
    EXPECT_EQ(Envelope(List(client, token)).status, "SUCCESS");
}

// A text reaches PostgreSQL only up to its first NUL, and the JSON reader stops there
// too: "minsu\0x" would log in as minsu there alone, and a record could carry a tail.
TEST_P(SecurityTest, NulBytesAndBrokenUtf8InAFormAreRefused) {
    server->AddStudent("minsu", "pw");
    auto client = server->Client();
    // The escape decodes to a NUL inside the name, and the password is the right one for minsu, so
    // a reader stopping at the NUL would let this login through.
    const auto login = client.Post("login", "name=minsu%00x&password=" + Md5Hex("pw"), false);
    EXPECT_EQ(login.status, 400);
    EXPECT_EQ(Envelope(login).status, "FAIL");
    EXPECT_TRUE(login.Header("set-cookie").empty());
    // PostgreSQL refuses such a text where SQLite stores it: both refuse the form instead.
    const auto latin1 = client.Post("login", "name=min%FCsu&password=" + Md5Hex("pw"), false);
    EXPECT_EQ(latin1.status, 400);
    EXPECT_EQ(Envelope(latin1).status, "FAIL");

    const std::string token = Login(client, "minsu", "pw");
    // Covers the NUL both escaped and as a raw byte. The raw one needs the count constructor,
    // because a string made from the literal "\0" would be empty.
    for (const std::string& nul : {std::string("%00"), std::string(1, '\0')}) {
        const auto submit = client.Post(
            "v1/play/submit", SubmitForm(token, kStart, 38, 1, kRecord + nul + "x"), true);
        EXPECT_EQ(submit.status, 400);
        EXPECT_EQ(Envelope(submit).status, "FAIL");
    }
    const auto id = server->storage().FindAccount("minsu")->id;
    // A record cut at the NUL would be valid JSON, so the test also checks that nothing was
    // stored.
    EXPECT_TRUE(server->storage().PlayRecords(id, 0, kStart + 86400, 100).empty());
}

// Runs a failed login, a good one, a submission, a list and a logout, then searches the log for
// whatever secret or form text those requests carried.
TEST_P(SecurityTest, LogHoldsNoPasswordTokenCookieOrForm) {
    server->AddStudent("minsu", "open sesame");
    auto client = server->Client();
    client.Post("login", "name=minsu&password=" + Md5Hex("wrong guess"), false);
    const std::string token = Login(client, "minsu", "open sesame");
    client.Post("v1/play/submit", SubmitForm(token, kStart, 38, 1, kRecord), true);
    List(client, token);
    client.Post("logout", "", true);
    // Takes the 64 characters after the first =, since a search for the whole cookie text would
    // not notice the value logged without its name.
    const std::string cookieValue =
        client.cookie.substr(client.cookie.find('=') + 1, 64);  // the value alone

    const std::string log = server->ReadLogWith("POST /public/index.php/api/v1/play/submit 200");
    // Without this line an empty log would pass all the searches below.
    EXPECT_NE(log.find("POST /public/index.php/api/v1/play/submit 200"), std::string::npos) << log;
    // Passwords are searched for in plain and hashed form, as the hash is what the client sends.
    // The field names and bits of the record stand for the form as a whole. An empty token or
    // cookie value would be found in any log and so fails here instead of passing unnoticed.
    for (const std::string& secret :
         {std::string("open sesame"), Md5Hex("open sesame"), Md5Hex("wrong guess"), token,
          cookieValue, std::string("api_token"), std::string("3+4=7"), std::string("Items"),
          std::string("sign=")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "log holds " << secret << ":\n" << log;
    }
}

// The HTTP layer decodes the path; a line break in it must not start a line of its own.
TEST_P(SecurityTest, RequestPathCannotForgeLogLines) {
    // Has the shape of a genuine log entry, so it would be taken for one if it began a line.
    const std::string forged = "1999-01-01T00:00:00.000Z info login: account 1";
    std::string path = "/public/index.php/api/x%0A" + forged;
    // A raw space would end the path in the request line. The replacement holds no space, so the
    // loop comes to an end.
    for (auto at = path.find(' '); at != std::string::npos; at = path.find(' ')) {
        path.replace(at, 1, "%20");
    }
    EXPECT_EQ(SendRaw(server->port(),
                      "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                  .status,
              404);
    const std::string log = server->ReadLogWith("1999-01-01");
    // The path must have been logged, or the next check would prove nothing.
    EXPECT_NE(log.find("1999-01-01"), std::string::npos) << log;
    // The text may appear within a line; it must not directly follow a line break.
    EXPECT_EQ(log.find("\n" + forged), std::string::npos) << log;
}

// Runs each test once per database, so both backends must give the same answers.
INSTANTIATE_TEST_SUITE_P(Backends, SecurityTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
