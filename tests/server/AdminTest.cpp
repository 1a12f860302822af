// The admin commands, on the same storage the server uses.
#include "AdminCommand.h"
#include "Storage.h"
#include "support/Fixtures.h"

#include <sstream>

namespace cardmath::server::test {
namespace {

// Commands run inside the test process on the running server's own storage, so what a command
// writes is at once visible to a client of that server, and the other way round.
class AdminTest : public BackendTest {
protected:
    // Passes input as the command's standard input, from which passwords are read, and returns the
    // exit status. Both streams are emptied first, so out and err hold the text of the latest
    // command only.
    int Run(const std::vector<std::string>& args, const std::string& input = "") {
        std::istringstream in(input);
        out.str("");
        err.str("");
        AdminCommand admin(server->settings(), server->storage(), in, out, err);
        return admin.Run(args);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_P(AdminTest, AccountsHomeworkAndRecordsFromTheCommandLine) {
    // The order matters: a student is created under an existing teacher, and homework is assigned
    // to an existing student.
    ASSERT_EQ(Run({"create-teacher", "kim"}, "teach\n"), 0) << err.str();
    ASSERT_EQ(Run({"create-student", "kim", "민수"}, "first\n"), 0) << err.str();
    ASSERT_EQ(Run({"assign-homework", "민수", "2021-04-16", "38", "2"}), 0) << err.str();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(out.str().rfind("plan ", 0), 0u);

    // The stored hash is Argon2id of what the app sends, never the password.
    const auto account = server->storage().FindAccount("민수");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->passwordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(account->passwordHash.find("first"), std::string::npos);

    auto client = server->Client();
    const std::string token = Login(client, "민수", "first");
    // The start time is 2021-04-16 00:00 UTC, which gives the date in the listing below, and the
    // end is 60 seconds later.
    client.Post("v1/play/submit",
                "app_id=4&api_token=" + token +
                    "&start_time=1618531200&end_time=1618531260&subject_id=38&stage_num=2"
                    "&content=" +
                    kRecord,
                true);
    ASSERT_EQ(Run({"list-records", "민수"}), 0);
    // The match begins at the tab after the first column and runs to the end of the line, so the
    // id is left open and every later column is fixed.
    EXPECT_NE(out.str().find("\t2021-04-16\t38\t2\t-\t1618531200\t1618531260\t" + kRecord + "\n"),
              std::string::npos)
        << out.str();
    ASSERT_EQ(Run({"list-homework", "민수"}), 0);
    // The play above has the same subject and level as the homework, yet the plan stays at NOSTART
    // because the play was sent without a plan id.
    EXPECT_NE(out.str().find("\t2021-04-16\t38\t2\tNOSTART\n"), std::string::npos) << out.str();

    // A reset takes the new password and ends the sessions of the old one.
    ASSERT_EQ(Run({"reset-password", "민수"}, "second\n"), 0) << err.str();
    // Uses the client and token from before the reset, which worked for the first submit, so a
    // refusal here comes from the reset.
    const auto after = client.Post("v1/play/submit",
                                   "app_id=4&api_token=" + token +
                                       "&start_time=1&end_time=2&subject_id=38&stage_num=2"
                                       "&content={}",
                                   true);
    EXPECT_EQ(Envelope(after).resultText, "Token Unsettle");
    const auto old = client.Post("login", "name=민수&password=" + Md5Hex("first"), false);
    EXPECT_EQ(Envelope(old).status, "FAIL");
    Login(client, "민수", "second");
}

TEST_P(AdminTest, BadInputGetsAClearErrorAndChangesNothing) {
    // These two accounts make the cases for a taken name and for a wrong role possible: kim is a
    // teacher and no student, minsu the reverse.
    ASSERT_EQ(Run({"create-teacher", "kim"}, "teach\n"), 0);
    ASSERT_EQ(Run({"create-student", "kim", "minsu"}, "pw\n"), 0);
    struct Case {
        std::vector<std::string> args;
        std::string input;
        const char* message;
    };
    // Each case expects a piece of the error text. 2021 is no leap year, so 2021-02-29 does not
    // exist, while 2021-4-1 lacks the leading zeros. The byte 0xFC cannot occur in UTF-8.
    const Case cases[] = {
        {{}, "", "admin commands"},
        {{"frobnicate"}, "", "unknown admin command 'frobnicate'"},
        {{"create-teacher", "kim"}, "pw\n", "the name 'kim' is taken"},
        {{"create-teacher", "a&b"}, "pw\n", "'&'"},
        {{"create-teacher", " lee"}, "pw\n", "blank"},
        {{"create-teacher", "l\xfc"}, "pw\n", "UTF-8"},
        {{"create-teacher", "lee"}, "", "no password"},
        {{"create-student", "nobody", "lee"}, "pw\n", "no teacher named 'nobody'"},
        {{"create-student", "minsu", "lee"}, "pw\n", "no teacher named 'minsu'"},
        {{"reset-password", "nobody"}, "pw\n", "no account named 'nobody'"},
        {{"assign-homework", "minsu", "2021-02-29", "38", "1"}, "", "not a date"},
        {{"assign-homework", "minsu", "2021-4-1", "38", "1"}, "", "not a date"},
        {{"assign-homework", "minsu", "2021-04-01", "x", "1"}, "", "SUBJECT_ID"},
        {{"assign-homework", "minsu", "2021-04-01", "38", "0"}, "", "LEVEL"},
        {{"assign-homework", "kim", "2021-04-01", "38", "1"}, "", "no student named 'kim'"},
        {{"assign-homework", "minsu", "2021-04-01"}, "", "usage"},
        {{"list-records", "nobody"}, "", "no student named 'nobody'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args, c.input), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty()) << out.str();
    }
    // Three of the cases try to create lee, and none may leave an account behind.
    EXPECT_FALSE(server->storage().FindAccount("lee"));
    const auto minsu = server->storage().FindAccount("minsu");
    // As text, these bounds sort before and after the dates used in the cases, so a plan stored by
    // any of them would show up here.
    EXPECT_TRUE(server->storage().HomeworkPlans(minsu->id, "0000", "9999").empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, AdminTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         ParamName);

}  // namespace
}  // namespace cardmath::server::test
