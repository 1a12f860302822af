// The teacher pages' work: the class, a child's records, homework plans and their states
// as the app sees them, accounts and exports.
#include "TeacherFixture.h"

#include "RecordService.h"
#include "Storage.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace cardmath::server::test {
namespace {

using json = nlohmann::json;

// Works the teacher pages as a logged-in browser and checks the outcome from the other side: the
// app's homework list, the stored records and the exports. The fixture gives kim two children and
// lee one, so a change or an export for kim's class can be shown to leave taeho out. Record writes
// attempts straight to storage, past the app's own requests, and AppHomework logs in as a child to
// read what the app would list. Forms are posted after a GET of a page, which is where the browser
// gets its forms' token.
constexpr std::int64_t kPagesApril16 = 1618531200;  // 2021-04-16 00:00 UTC

class TeacherPagesTest : public TeacherTest {
protected:
    // The plans the app lists for April 2021 as JSON, by day.
    json AppHomework(const std::string& name, const std::string& password) {
        // A device of its own each time, so no two requests share a signature.
        auto app = server->Client("homework-" + std::to_string(++m_devices));
        const std::string token = Login(app, name, password);
        // The month is named by a moment inside it; midnight UTC on the 16th falls in April in
        // whatever time zone the server counts.
        const auto reply = app.Get(
            "v1/homework/list",
            "app_id=4&month=" + std::to_string(kPagesApril16) + "&api_token=" + token, true);
        const auto envelope = Envelope(reply);
        EXPECT_EQ(envelope.status, "SUCCESS") << reply.body;
        // The list travels as text inside the envelope, so it is parsed a second time. Its keys
        // are days: size() on the result counts days with plans, not plans.
        return json::parse(envelope.resultJson);
    }

    // Stores one attempt at course 38, level 5, from start to start + 60. With a plan it goes in
    // as homework, along with whether its content passes, and that moves the plan's state; without
    // one it is plain play. A plan used here should have the same course and level.
    void Record(std::int64_t student, std::int64_t start, const std::string& content,
                std::optional<std::int64_t> plan = {}) {
        if (plan) {
            server->storage().AddHomeworkRecord(
                {0, student, plan, 38, 5, start, start + 60, content, 0},
                RecordService::Passed(content));
        } else {
            server->storage().AddPlayRecord({0, student, {}, 38, 5, start, start + 60, content, 0});
        }
    }

    // gtest builds a new fixture for each test, so the device names begin again at homework-1.
    int m_devices = 0;
};

// RFC 4180 rows of a CSV text.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // There is at least one row, and each row has at least one field, so rows.back().back() is
    // valid from the first character on.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a""b" reads as a"b. This has to be
            // tested before the closing quote, or the field would end at the first of the pair.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // Reached only outside quotes; a comma within them is text and was added above.
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The new row starts with one empty field, ready for the next character. A lone \r or
            // \n does not end a row and is kept as text.
            rows.emplace_back(1);
            ++i;
        } else {
            rows.back().back() += c;
        }
    }
    // A line end after the last row has already opened another: "a,b\r\n" gives {a, b} and {""},
    // and the second is dropped here. Empty text gives no rows at all.
    if (rows.back().size() == 1 && rows.back()[0].empty()) {
        rows.pop_back();
    }
    return rows;
}

TEST_P(TeacherPagesTest, HomeworkMadeOnThePagesIsWhatTheAppLists) {
    auto page = Teacher("kim", "kim-pass");
    // For one child, from the child's page.
    page.Get("/teacher/children/" + std::to_string(minsu));
    const auto made = page.Post("/teacher/homework", {{"student", std::to_string(minsu)},
                                                      {"day", "2021-04-20"},
                                                      {"subject_id", "39"},
                                                      {"stage_num", "4"}});
    EXPECT_EQ(made.status, 303);
    // The redirect leads back to the child's page, at the month of the new plan and not the
    // current one.
    EXPECT_EQ(made.Header("location"),
              "/teacher/children/" + std::to_string(minsu) + "?month=2021-04");
    auto listed = AppHomework("minsu", "minsu-pass");
    ASSERT_EQ(listed.size(), 1u) << listed;
    const auto entry = listed.at("2021-04-20").at(0);
    EXPECT_EQ(entry.at("subject_id"), 39);
    EXPECT_EQ(entry.at("stage_num"), 4);
    EXPECT_EQ(entry.at("status"), "NOSTART");
    // A plan for one child does not reach a classmate.
    EXPECT_TRUE(AppHomework("지우", "jiwoo-pass").empty());

    // For the whole class: one plan each, and none for another teacher's child.
    page.Post(
        "/teacher/homework",
        {{"student", "class"}, {"day", "2021-04-22"}, {"subject_id", "38"}, {"stage_num", "2"}});
    // Two days now: the 20th from the child's own plan and the 22nd from the class's.
    EXPECT_EQ(AppHomework("minsu", "minsu-pass").size(), 2u);
    EXPECT_EQ(AppHomework("지우", "jiwoo-pass").at("2021-04-22").at(0).at("stage_num"), 2);
    EXPECT_TRUE(AppHomework("taeho", "taeho-pass").empty());

    // Bad plans are refused with a message, and make nothing.
    const std::vector<std::pair<std::string, std::string>> bad[] = {
        {{"day", "2021-02-30"}, {"subject_id", "38"}, {"stage_num", "1"}},
        {{"day", "2021-04-23"}, {"subject_id", "41"}, {"stage_num", "1"}},
        {{"day", "2021-04-23"}, {"subject_id", "38"}, {"stage_num", "0"}},
        {{"day", "2021-04-23"}, {"subject_id", "38"}, {"stage_num", "x"}},
    };
    // Copied, not referenced, because the table is const and each row still gets its student
    // field.
    for (auto fields : bad) {
        fields.emplace_back("student", "class");
        const auto reply = page.Post("/teacher/homework", fields);
        EXPECT_EQ(reply.status, 303);
        // A refusal is a redirect like a success; only the error in its address tells them apart,
        // and the page at that address shows the message.
        EXPECT_NE(reply.Header("location").find("?error="), std::string::npos);
        EXPECT_NE(page.Get(reply.Header("location")).body.find("class=\"message\""),
                  std::string::npos);
    }
    // Still the 20th and the 22nd; a plan made for the 23rd would be a third day.
    EXPECT_EQ(AppHomework("minsu", "minsu-pass").size(), 2u);
}

// Follows one plan through its life: nostart while untouched, doing after a failed attempt, done
// after a passed one, then deleted. Each step builds on the state the one before it left, so their
// order matters.
TEST_P(TeacherPagesTest, PlansAreEditedAndDeletedWhileTheirStatesShow) {
    // Course 38 at level 5 is also what Record stores, so the attempts below fit this plan.
    const auto plan = server->storage().AssignHomework(minsu, "2021-04-09", 38, 5, 0);
    auto page = Teacher("kim", "kim-pass");
    auto calendar = page.Get("/teacher/homework?month=2021-04");
    EXPECT_EQ(FirstPlanId(calendar.body), plan);
    EXPECT_NE(calendar.body.find("state nostart"), std::string::npos);

    page.Get("/teacher/homework/" + std::to_string(plan) + "/edit");
    auto edited = page.Post("/teacher/homework/" + std::to_string(plan),
                            {{"day", "2021-04-10"}, {"subject_id", "38"}, {"stage_num", "5"}});
    EXPECT_EQ(edited.Header("location"), "/teacher/homework?month=2021-04");
    // The same plan_id on the new day: the plan was moved, not replaced by another.
    EXPECT_EQ(AppHomework("minsu", "minsu-pass").at("2021-04-10").at(0).at("plan_id"), plan);

    // A failed attempt makes it DOING; then it keeps its course and level.
    Record(minsu, kPagesApril16, FailedRecord(), plan);
    calendar = page.Get("/teacher/homework?month=2021-04");
    EXPECT_NE(calendar.body.find("state doing"), std::string::npos);
    page.Get("/teacher/homework/" + std::to_string(plan) + "/edit");
    edited = page.Post("/teacher/homework/" + std::to_string(plan),
                       {{"day", "2021-04-11"}, {"subject_id", "39"}, {"stage_num", "1"}});
    // Course and level both differ from the plan's here, which a started plan refuses.
    EXPECT_NE(edited.Header("location").find("error=planStarted"), std::string::npos);
    Record(minsu, kPagesApril16 + 100, kRecord, plan);
    EXPECT_NE(page.Get("/teacher/homework?month=2021-04").body.find("state done"),
              std::string::npos);
    // Found under the 10th, so the refused edit did not move the day to the 11th either. The
    // attempts were played on the 16th and still count for it.
    EXPECT_EQ(AppHomework("minsu", "minsu-pass").at("2021-04-10").at(0).at("status"), "DONE");

    // Deleted: gone from the app's list; the attempts stay as play records.
    page.Get("/teacher/homework/" + std::to_string(plan) + "/edit");
    const auto deleted = page.Post("/teacher/homework/" + std::to_string(plan) + "/delete", {});
    EXPECT_EQ(deleted.status, 303);
    EXPECT_TRUE(AppHomework("minsu", "minsu-pass").empty());
    // Both attempts, the failed and the passed one, are found without their plan.
    EXPECT_EQ(server->storage().PlayRecords(minsu, 0, INT64_MAX, 100).size(), 2u);
}

TEST_P(TeacherPagesTest, TheClassAndAChildsRecordsByDay) {
    // Two records on the 16th, at 09:00 and 10:00, and one at 01:00 on the 15th. The oldest is
    // stored last, so the 10:00 expected in the class list is the latest start, not the latest
    // insert.
    Record(minsu, kPagesApril16 + 9 * 3600, kRecord);
    Record(minsu, kPagesApril16 + 10 * 3600, FailedRecord());
    Record(minsu, kPagesApril16 - 86400 + 3600, kRecord);
    auto page = Teacher("kim", "kim-pass");
    const auto list = page.Get("/teacher/class");
    EXPECT_NE(list.body.find(">minsu</a></td><td>2021-04-16 10:00</td>"), std::string::npos)
        << list.body;
    // Records of 2021 are not of the last seven days; one of today is.
    EXPECT_NE(list.body.find("10:00</td><td class=\"number\">0</td>"), std::string::npos);
    // Set by the server's clock, a minute ago, so it falls within the last seven days whenever the
    // test runs. NowMs gives milliseconds, records hold seconds.
    Record(minsu, server->NowMs() / 1000 - 60, kRecord);
    EXPECT_NE(page.Get("/teacher/class").body.find("<td class=\"number\">1</td>"),
              std::string::npos);
    // Looks at the page fetched before the record of today; 지우 has no records, and the cell says
    // so in words instead of a date.
    EXPECT_NE(list.body.find(">지우</a></td><td>아직 없음</td>"), std::string::npos);

    const auto child = page.Get("/teacher/children/" + std::to_string(minsu) + "?month=2021-04");
    ASSERT_EQ(child.status, 200);
    const auto day16 = child.body.find("scope=\"rowgroup\">2021-04-16<");
    const auto day15 = child.body.find("scope=\"rowgroup\">2021-04-15<");
    // Both days must be found before they are compared: npos is the largest position, so a missing
    // 15th would pass as coming after the 16th.
    ASSERT_NE(day16, std::string::npos);
    ASSERT_NE(day15, std::string::npos);
    EXPECT_LT(day16, day15) << "newest day first";
    // The passed record: one right, none wrong, 12 s, three stars; the failed one none.
    EXPECT_NE(child.body.find("<td>09:00</td><td>덧셈과 뺄셈</td><td>5</td><td>1</td><td>0</td>"
                              "<td>12 초</td><td class=\"stars\">&#9733;&#9733;&#9733;</td>"),
              std::string::npos)
        << child.body;
    // The failed record has the same counts and time as the passed one; only the hollow stars
    // (&#9734; for &#9733;) differ.
    EXPECT_NE(child.body.find("<td>10:00</td><td>덧셈과 뺄셈</td><td>5</td><td>1</td><td>0</td>"
                              "<td>12 초</td><td class=\"stars\">&#9734;&#9734;&#9734;</td>"),
              std::string::npos);
    EXPECT_NE(child.body.find("<svg class=\"chart\""), std::string::npos);
    // Another month has none of them, and says so.
    const auto may = page.Get("/teacher/children/" + std::to_string(minsu) + "?month=2021-05");
    // Each day with records has a rowgroup heading, so a month without the word has no days
    // listed.
    EXPECT_EQ(may.body.find("rowgroup"), std::string::npos);
    EXPECT_NE(may.body.find("이 달에는 기록이 없습니다."), std::string::npos);
    EXPECT_NE(may.body.find("이 달에는 숙제가 없습니다."), std::string::npos);
    // English on asking, kept in a cookie.
    EXPECT_NE(page.Get("/teacher/class?lang=en").body.find("My class"), std::string::npos);
    EXPECT_NE(page.Get("/teacher/homework").body.find("Homework calendar"), std::string::npos);
}

TEST_P(TeacherPagesTest, ANewChildAndAResetPasswordAreShownOnceAndWorkInTheApp) {
    auto page = Teacher("kim", "kim-pass");
    const auto made = page.Post("/teacher/children", {{"name", "하나"}});
    // The password is in the answer to the POST itself, hence 200 and not the redirect that other
    // forms here give.
    ASSERT_EQ(made.status, 200);
    std::smatch match;
    const std::regex shown("id=\"new-password\">([a-z0-9]{8})<");
    ASSERT_TRUE(std::regex_search(made.body, match, shown)) << made.body;
    // Copied out now, because the reset below searches into the same match.
    const std::string first = match[1];
    const auto account = server->storage().FindAccount("하나");
    ASSERT_TRUE(account.has_value());
    // The form names no teacher; the child goes to the one who is logged in.
    EXPECT_EQ(account->teacherId, kim);
    auto app = server->Client();
    const std::string token = Login(app, "하나", first);
    // The name was taken by the first POST, so the same form now ends in an error.
    EXPECT_EQ(page.Post("/teacher/children", {{"name", "하나"}}).Header("location"),
              "/teacher/class?error=nameTaken");
    EXPECT_EQ(page.Post("/teacher/children", {{"name", "a&b"}}).Header("location"),
              "/teacher/class?error=badName");

    page.Get("/teacher/children/" + std::to_string(account->id));
    const auto reset =
        page.Post("/teacher/children/" + std::to_string(account->id) + "/password", {});
    // The reset page shows the new password under the same id as the page for a new child, so one
    // pattern reads both.
    ASSERT_TRUE(std::regex_search(reset.body, match, shown)) << reset.body;
    const std::string second = match[1];
    EXPECT_NE(second, first);
    // The app's old session ended; the old password no longer opens one; the new one does.
    const auto list =
        app.Get("v1/play/list", "app_id=4&start_time=0&end_time=1&api_token=" + token, true);
    // This client still holds the token from before the reset.
    EXPECT_EQ(Envelope(list).resultText, "Token Unsettle");
    // Posted from another device, with the MD5 of the password as the app sends it.
    const auto old = server->Client("device-2")
                         .Post("login", "name=하나&password=" + Md5Hex(first), false, true);
    EXPECT_EQ(Envelope(old).status, "FAIL");
    auto again = server->Client("device-3");
    Login(again, "하나", second);
    // The page that showed it is not kept by the browser.
    EXPECT_EQ(reset.Header("cache-control"), "no-store");
}

TEST_P(TeacherPagesTest, TheClassCsvOpensBackWithEveryRecordAndKoreanNames) {
    // minsu passes at i = 0, 2 and 4 and fails at 1 and 3, while 지우 passes all five: 10 records, 8
    // of them passed. The last starts at 04:01, so all fall on the 16th.
    for (int i = 0; i < 5; ++i) {
        Record(minsu, kPagesApril16 + i * 3600, i % 2 ? FailedRecord() : kRecord);
        Record(jiwoo, kPagesApril16 + i * 3600 + 60, kRecord);
    }
    Record(taeho, kPagesApril16, kRecord);  // another class
    auto page = Teacher("kim", "kim-pass");
    const auto reply = page.Get("/teacher/export/records.csv");
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Header("content-type"), "text/csv; charset=utf-8");
    EXPECT_EQ(reply.Header("content-disposition"), "attachment; filename=\"class-records.csv\"");
    // rfind from position 0 can match only at the start, so this is a test for a prefix. It must
    // hold before the three bytes are cut off, or the first heading would not compare equal to
    // "child".
    ASSERT_EQ(reply.body.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte order mark for spreadsheets";
    const auto rows = ParseCsv(reply.body.substr(3));
    // The heading and ten records; taeho's record would make it twelve.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0][0], "child");
    std::map<std::string, int> perChild;
    int passed = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), rows[0].size());
        ++perChild[rows[i][0]];
        // The last column is 1 for a passed record.
        passed += rows[i].back() == "1" ? 1 : 0;
        EXPECT_EQ(rows[i][1], "2021-04-16");
        // The file has English course names even though this browser, which never asked for
        // English, gets Korean pages.
        EXPECT_EQ(rows[i][4], "Plus and minus");
    }
    EXPECT_EQ(perChild, (std::map<std::string, int>{{"minsu", 5}, {"지우", 5}}));
    EXPECT_EQ(passed, 8);
    const auto one = ParseCsv(
        page.Get("/teacher/export/records.csv?student=" + std::to_string(jiwoo)).body.substr(3));
    // One child's export: the heading and the five records of 지우.
    EXPECT_EQ(one.size(), 6u);
}

TEST_P(TeacherPagesTest, XapiStatementsHaveTheStatementShape) {
    Record(jiwoo, kPagesApril16, kRecord);
    Record(jiwoo, kPagesApril16 + 600, FailedRecord());
    auto page = Teacher("kim", "kim-pass");
    const auto reply = page.Get("/teacher/export/statements.json?student=" + std::to_string(jiwoo));
    ASSERT_EQ(reply.status, 200);
    const auto statements = json::parse(reply.body);
    ASSERT_TRUE(statements.is_array());
    ASSERT_EQ(statements.size(), 2u);
    // The 5 opening the third group marks a name-based UUID, computed from its input and not drawn
    // at random, so exporting a record again can give the same id. The 8, 9, a or b opening the
    // fourth is the standard variant.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::regex iso("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z");
    const std::regex iri("https?://[^ ]+");
    for (const auto& s : statements) {
        EXPECT_TRUE(std::regex_match(s.at("id").get<std::string>(), uuid)) << s;
        EXPECT_EQ(s.at("actor").at("objectType"), "Agent");
        EXPECT_EQ(s.at("actor").at("name"), "지우");
        EXPECT_TRUE(
            std::regex_match(s.at("actor").at("account").at("homePage").get<std::string>(), iri));
        // The account is named by the child's id in the database; the name for display is in the
        // actor itself.
        EXPECT_EQ(s.at("actor").at("account").at("name"), std::to_string(jiwoo));
        EXPECT_TRUE(std::regex_match(s.at("verb").at("id").get<std::string>(), iri));
        EXPECT_TRUE(s.at("verb").at("display").at("en-US").is_string());
        EXPECT_EQ(s.at("object").at("objectType"), "Activity");
        EXPECT_TRUE(std::regex_match(s.at("object").at("id").get<std::string>(), iri));
        const auto& result = s.at("result");
        EXPECT_TRUE(result.at("success").is_boolean());
        const double scaled = result.at("score").at("scaled").get<double>();
        // xAPI allows a scaled score from -1 to 1.
        EXPECT_GE(scaled, -1.0);
        EXPECT_LE(scaled, 1.0);
        EXPECT_LE(result.at("score").at("raw"), result.at("score").at("max"));
        // An ISO 8601 duration in whole seconds, such as PT12S.
        EXPECT_TRUE(
            std::regex_match(result.at("duration").get<std::string>(), std::regex("PT\\d+S")));
        EXPECT_TRUE(std::regex_match(s.at("timestamp").get<std::string>(), iso));
    }
    // Statements come oldest first: the passed attempt at 00:00, then the failed one ten minutes
    // later.
    EXPECT_EQ(statements[0].at("verb").at("id"), "http://adlnet.gov/expapi/verbs/passed");
    EXPECT_EQ(statements[1].at("verb").at("id"), "http://adlnet.gov/expapi/verbs/failed");
    // The moment is the attempt's start; its end would read 00:01:00.
    EXPECT_EQ(statements[0].at("timestamp"), "2021-04-16T00:00:00Z");
    // Same child, course and level, yet two attempts must not share an id.
    EXPECT_NE(statements[0].at("id"), statements[1].at("id"));
    // A second export names the same statements.
    EXPECT_EQ(
        json::parse(
            page.Get("/teacher/export/statements.json?student=" + std::to_string(jiwoo)).body),
        statements);
}

// Runs each test above once per backend, so the pages must behave alike on both.
INSTANTIATE_TEST_SUITE_P(Backends, TeacherPagesTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
