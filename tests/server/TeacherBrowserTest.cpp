// The teacher pages in headless chromium: log in, see the class, open a child, make a
// plan, log out, the throttle — then the app's homework list over the wire shows the plan.
#include "Storage.h"
#include "TimeZone.h"
#include "support/Fixtures.h"

#include <cstdlib>
#include <filesystem>

namespace cardmath::server::test {
namespace {

constexpr const char* kPayload = "<script>alert(1)</script><b>지호</b>";

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

class TeacherBrowserTest : public BackendTest {
protected:
    Settings Tune(Settings settings) override {
        settings.loginFailureLimit = 3;
        return settings;
    }
};

TEST_P(TeacherBrowserTest, ATeacherMakesHomeworkThatTheAppLists) {
    ASSERT_TRUE(std::filesystem::exists(CARDMATH_NODE_MODULES "/playwright-core"))
        << "run scripts/setup: it installs the browser driver into " CARDMATH_NODE_MODULES;
    server->AddTeacher("kim", "kim-pass");
    const auto minsu = server->AddStudent("민수", "minsu-pass", "kim");
    server->AddStudent("지우", "jiwoo-pass", "kim");
    server->AddStudent(kPayload, "pw", "kim");
    // A few weeks of play, so the child page has records and a chart.
    const std::int64_t now = server->NowMs() / 1000;
    for (int day = 0; day < 30; day += 3) {
        const std::int64_t start = now - day * 86400 - 600;
        server->storage().AddPlayRecord({0,
                                         minsu,
                                         {},
                                         38,
                                         1 + day / 6,
                                         start,
                                         start + 60,
                                         day % 2 ? FailedRecord() : kRecord,
                                         0});
    }
    const std::string planDay = TimeZone("UTC").DateKey(now);

    const std::string shots = CARDMATH_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    const std::string command =
        "CARDMATH_PORT=" + std::to_string(server->port()) + " CARDMATH_PLAN_DAY=" + planDay +
        " CARDMATH_PAYLOAD=" + Quoted(kPayload) + " CARDMATH_SCREENSHOTS=" + Quoted(shots) +
        " NODE_PATH=" + Quoted(CARDMATH_NODE_MODULES) + " node " + Quoted(CARDMATH_BROWSER_SCRIPT);
    ASSERT_EQ(std::system(command.c_str()), 0) << "the browser's checks failed (see above)";

    // What the teacher made is what the child's app sees.
    auto app = server->Client();
    const std::string token = Login(app, "민수", "minsu-pass");
    const auto reply = app.Get(
        "v1/homework/list", "app_id=4&month=" + std::to_string(now) + "&api_token=" + token, true);
    const auto result = nlohmann::json::parse(Envelope(reply).resultJson);
    ASSERT_TRUE(result.contains(planDay)) << result;
    const auto& plan = result.at(planDay).at(0);
    EXPECT_EQ(plan.at("subject_id"), 39);
    EXPECT_EQ(plan.at("stage_num"), 4);
    EXPECT_EQ(plan.at("status"), "NOSTART");
    for (const char* name :
         {"01-login", "03-class", "04-child", "06-homework", "08-new-child", "10-throttled"}) {
        EXPECT_GT(std::filesystem::file_size(shots + "/" + name + ".png"), 1000u) << name;
    }
}

// One database is enough here: the storage rules are tested on both elsewhere.
INSTANTIATE_TEST_SUITE_P(Backends, TeacherBrowserTest, testing::Values(Backend::Sqlite), ParamName);

}  // namespace
}  // namespace cardmath::server::test
