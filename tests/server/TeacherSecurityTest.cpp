// The teacher pages' access rules: own cookie, CSRF tokens, one class per teacher, no
// script from stored names, and the safe headers.
#include "TeacherFixture.h"

#include "AdminCommand.h"

#include <sstream>

namespace cardmath::server::test {
namespace {

// Drives a running test server as teachers, children and strangers, and checks what the teacher
// pages refuse, redirect, escape and send as headers. A test usually logs in a PageClient, which
// carries cookies and the form token between requests, then judges the reply and, where a form
// could have changed something, reads the server's storage too. Two further fixtures change the
// settings through Tune before the server starts, one for a low login failure limit and one that
// adds a trusted proxy. Each suite is set up for both database backends.
class TeacherSecurityTest : public TeacherTest {};

TEST_P(TeacherSecurityTest, ASecondTeacherReachesNoneOfTheFirstTeachersChildren) {
    const auto plan = server->storage().AssignHomework(minsu, "2021-04-09", 38, 5, 0);
    auto other = Teacher("lee", "lee-pass");
    const std::string child = "/teacher/children/" + std::to_string(minsu);
    const std::string hw = "/teacher/homework/" + std::to_string(plan);
    struct Case {
        const char* method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // The child is reached in turn by the path, the query string, a plan's id and a form field, so
    // a check on only one of these routes would let a case through. Reads and writes are both
    // covered.
    const Case cases[] = {
        {"GET", child, {}},
        {"GET", child + "?month=2021-04", {}},
        {"GET", "/teacher/export/records.csv?student=" + std::to_string(minsu), {}},
        {"GET", "/teacher/export/statements.json?student=" + std::to_string(minsu), {}},
        {"GET", hw + "/edit", {}},
        {"POST", hw, {{"day", "2021-04-10"}, {"subject_id", "39"}, {"stage_num", "1"}}},
        {"POST", hw + "/delete", {}},
        {"POST", child + "/password", {}},
        {"POST",
         "/teacher/homework",
         {{"student", std::to_string(minsu)},
          {"day", "2021-04-10"},
          {"subject_id", "38"},
          {"stage_num", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.target);
        other.Get("/teacher/class");
        const auto reply =
            std::string(c.method) == "GET" ? other.Get(c.target) : other.Post(c.target, c.fields);
        // The forms go out with lee's own token, so the refusal comes from the ownership rule and
        // not from the token check, which answers 403.
        EXPECT_EQ(reply.status, 404) << reply.body;
        EXPECT_EQ(reply.body.find("minsu"), std::string::npos);
    }
    // Nothing changed: minsu's one plan is as it was and the old password still works.
    const auto plans = server->storage().HomeworkPlans(minsu, "0000-00-00", "9999-99-99");
    // Asserted because plans[0] is read next. A count of one also shows that neither the delete
    // nor the new plan for 2021-04-10 took effect.
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].day, "2021-04-09");
    EXPECT_EQ(plans[0].subjectId, 38);
    auto app = server->Client();
    Login(app, "minsu", "minsu-pass");
    // The class list and the class export hold only lee's child.
    const auto list = other.Get("/teacher/class");
    EXPECT_NE(list.body.find("taeho"), std::string::npos);
    EXPECT_EQ(list.body.find("minsu"), std::string::npos);
    // Without a stored play of minsu the export would lack the name in any case, and the check
    // below would prove nothing.
    server->storage().AddPlayRecord({0, minsu, {}, 38, 1, 1618500000, 1618500060, kRecord, 0});
    EXPECT_EQ(other.Get("/teacher/export/records.csv").body.find("minsu"), std::string::npos);
}

TEST_P(TeacherSecurityTest, FormsWithoutTheirTokenAreRefused) {
    auto page = Teacher("kim", "kim-pass");
    const std::vector<std::pair<std::string, std::string>> plan = {
        {"student", "class"}, {"day", "2021-04-09"}, {"subject_id", "38"}, {"stage_num", "1"}};
    EXPECT_EQ(page.Post("/teacher/homework", plan, false).status, 403);
    // Another session's token is no better.
    auto other = Teacher("lee", "lee-pass");
    auto withOtherToken = plan;
    withOtherToken.emplace_back("csrf", other.csrf);
    EXPECT_EQ(page.Post("/teacher/homework", withOtherToken, false).status, 403);
    EXPECT_EQ(page.Post("/teacher/children", {{"name", "hana"}}, false).status, 403);
    EXPECT_EQ(page.Post("/teacher/logout", {}, false).status, 403);
    // A 403 alone does not show that the form had no effect, so storage is read too: a plan for
    // the whole class would have turned up under minsu.
    EXPECT_TRUE(server->storage().HomeworkPlans(minsu, "0000-00-00", "9999-99-99").empty());
    EXPECT_FALSE(server->storage().FindAccount("hana").has_value());
    EXPECT_EQ(page.Get("/teacher/class").status, 200) << "the session survived";

    // The login form needs the token of its own page too.
    PageClient fresh(server->port());
    const auto login =
        fresh.Post("/teacher/login", {{"name", "kim"}, {"password", "kim-pass"}}, false);
    EXPECT_EQ(login.status, 403);
    EXPECT_EQ(fresh.cookies.count(TeacherSite::kSessionCookie), 0u);
}

TEST_P(TeacherSecurityTest, ASessionAfterLogoutOpensNothing) {
    auto page = Teacher("kim", "kim-pass");
    // Copied before the logout, because the reply to it removes the cookie from page.
    const auto cookie = page.cookies.at(TeacherSite::kSessionCookie);
    const auto token = page.csrf;
    const auto out = page.Post("/teacher/logout", {});
    EXPECT_EQ(out.status, 303);
    EXPECT_EQ(out.Header("location"), "/teacher/login");
    EXPECT_EQ(page.cookies.count(TeacherSite::kSessionCookie), 0u) << "cookie cleared";

    // Replaying the old cookie and token, as a stolen copy would.
    PageClient replay(server->port());
    replay.cookies[TeacherSite::kSessionCookie] = cookie;
    for (const std::string& target :
         std::vector<std::string>{"/teacher/class", "/teacher/children/" + std::to_string(minsu),
                                  "/teacher/homework", "/teacher/export/records.csv"}) {
        const auto reply = replay.Get(target);
        EXPECT_EQ(reply.status, 303) << target;
        EXPECT_EQ(reply.Header("location"), "/teacher/login") << target;
    }
    // With the old token set as well, the dead session is what decides: the answer is the login
    // redirect, not the 403 of a bad token.
    replay.csrf = token;
    const auto post = replay.Post(
        "/teacher/homework",
        {{"student", "class"}, {"day", "2021-04-09"}, {"subject_id", "38"}, {"stage_num", "1"}});
    EXPECT_EQ(post.status, 303);
    EXPECT_EQ(post.Header("location"), "/teacher/login");
    EXPECT_TRUE(server->storage().HomeworkPlans(minsu, "0000-00-00", "9999-99-99").empty());
}

TEST_P(TeacherSecurityTest, SessionsEndWithTheirLifetimeAndWithAPasswordReset) {
    auto page = Teacher("kim", "kim-pass");
    auto other = Teacher("lee", "lee-pass");
    // The admin's reset of kim's password ends kim's sessions, not lee's.
    std::istringstream in("new kim pass\n");
    std::ostringstream out, err;
    AdminCommand admin(server->settings(), server->storage(), in, out, err);
    ASSERT_EQ(admin.Run({"reset-password", "kim"}), 0) << err.str();
    EXPECT_EQ(page.Get("/teacher/class").Header("location"), "/teacher/login");
    EXPECT_EQ(other.Get("/teacher/class").status, 200);
    // Past its lifetime a session opens nothing either.
    server->Advance(server->settings().tokenLifetimeSeconds + 1);
    EXPECT_EQ(other.Get("/teacher/class").Header("location"), "/teacher/login");
}

TEST_P(TeacherSecurityTest, AChildsAppLoginOpensNoTeacherPage) {
    auto app = server->Client();
    Login(app, "minsu", "minsu-pass");
    const std::string appCookie = AccountService::CookieValue(app.cookie);
    // An empty value could be turned away just for being empty, and the test would pass without
    // trying the app's session.
    ASSERT_FALSE(appCookie.empty());
    PageClient page(server->port());
    page.cookies[AccountService::kCookieName] = appCookie;
    // The app's value is offered under its own cookie name and under the teacher cookie's name, so
    // the redirect shows that neither way gets in.
    page.cookies[TeacherSite::kSessionCookie] = appCookie;
    EXPECT_EQ(page.Get("/teacher/class").Header("location"), "/teacher/login");
    // Nor does a child's name and password on the teacher login.
    const auto login = page.LogIn("minsu", "minsu-pass");
    EXPECT_EQ(login.status, 401);
    EXPECT_NE(login.body.find(PageTexts::For(Language::Korean).wrongLogin), std::string::npos);
}

TEST_P(TeacherSecurityTest, MarkupInAChildsNameIsShownAsText) {
    // Holds angle brackets and both kinds of quote, so unescaped it could break out of element
    // text and of attributes in either quoting style.
    const std::string name = "<script>alert(1)</script><img src onerror>\"'";
    const auto id = server->AddStudent(name, "pw", "kim");
    server->storage().AssignHomework(id, "2021-04-09", 38, 5, 0);
    auto page = Teacher("kim", "kim-pass");
    for (const std::string& target :
         std::vector<std::string>{"/teacher/class", "/teacher/children/" + std::to_string(id),
                                  "/teacher/homework?month=2021-04"}) {
        const auto reply = page.Get(target);
        EXPECT_EQ(reply.status, 200) << target;
        // The search stops short of the closing bracket to catch a tag with attributes too. It
        // also means these pages may hold no script element of their own.
        EXPECT_EQ(reply.body.find("<script"), std::string::npos) << target;
        EXPECT_EQ(reply.body.find("<img"), std::string::npos) << target;
        // The absence checks would pass if the name were simply dropped, so its escaped form must
        // be there in full, both quotes included.
        EXPECT_NE(reply.body.find("&lt;script&gt;alert(1)&lt;/script&gt;&lt;img src onerror&gt;"
                                  "&quot;&#39;"),
                  std::string::npos)
            << target;
    }
}

TEST_P(TeacherSecurityTest, ARefusedLoginShowsTheTypedNameAsText) {
    PageClient page(server->port());
    const auto refused = page.LogIn("\"><script>alert(1)</script>", "x");
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body.find("<script"), std::string::npos);
    EXPECT_NE(refused.body.find("value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""),
              std::string::npos)
        << refused.body;
}

TEST_P(TeacherSecurityTest, EveryReplyCarriesTheSafeHeaders) {
    auto page = Teacher("kim", "kim-pass");
    PageClient anonymous(server->port());
    // Pointers let one client serve several rows and keep its cookies. The targets take in a
    // redirect, an unknown path, exports and a child that does not exist, since headers set only
    // on normal pages would be missing there.
    const std::pair<PageClient*, std::string> targets[] = {
        {&anonymous, "/teacher/login"},
        {&anonymous, "/teacher/class"},
        {&anonymous, "/teacher/nothing"},
        {&page, "/teacher/class"},
        {&page, "/teacher/children/" + std::to_string(minsu)},
        {&page, "/teacher/homework"},
        {&page, "/teacher/export/records.csv"},
        {&page, "/teacher/export/statements.json"},
        {&page, "/teacher/children/999999"},
    };
    for (const auto& [client, target] : targets) {
        SCOPED_TRACE(target);
        const auto reply = client->Get(target);
        EXPECT_NE(reply.Header("content-security-policy").find("frame-ancestors 'none'"),
                  std::string::npos);
        EXPECT_NE(reply.Header("content-security-policy").find("default-src 'none'"),
                  std::string::npos);
        EXPECT_EQ(reply.Header("x-frame-options"), "DENY");
        EXPECT_EQ(reply.Header("x-content-type-options"), "nosniff");
        EXPECT_EQ(reply.Header("cache-control"), "no-store");
    }
    const auto login = PageClient(server->port()).LogIn("kim", "kim-pass");
    std::string session;
    const auto [first, last] = login.headers.equal_range("set-cookie");
    for (auto it = first; it != last; ++it) {
        if (it->second.rfind(std::string(TeacherSite::kSessionCookie) + "=", 0) == 0) {
            session = it->second;
        }
    }
    ASSERT_FALSE(session.empty());
    // HttpOnly hides the cookie from scripts, SameSite=Strict keeps browsers from sending it with
    // requests started by other sites, and the path limits it to the teacher pages.
    EXPECT_NE(session.find("HttpOnly"), std::string::npos);
    EXPECT_NE(session.find("SameSite=Strict"), std::string::npos);
    EXPECT_NE(session.find("Path=/teacher"), std::string::npos);
}

class TeacherThrottleTest : public TeacherTest {
protected:
    // SetUp calls this before it creates the server, so the limit holds from the first request.
    // With 3, three wrong passwords get 401 and the fourth try gets 429.
    Settings Tune(Settings settings) override {
        settings.loginFailureLimit = 3;
        return settings;
    }
};

TEST_P(TeacherThrottleTest, WrongPasswordsShowTheMessageAndTheThrottleHolds) {
    PageClient page(server->port());
    for (int i = 0; i < 3; ++i) {
        const auto reply = page.LogIn("kim", "wrong");
        EXPECT_EQ(reply.status, 401);
        EXPECT_NE(reply.body.find(PageTexts::For(Language::Korean).wrongLogin), std::string::npos);
    }
    // The password is right this time; while the throttle holds it is refused all the same, and no
    // session is given.
    const auto held = page.LogIn("kim", "kim-pass");
    EXPECT_EQ(held.status, 429);
    EXPECT_NE(held.body.find(PageTexts::For(Language::Korean).Throttled(15)), std::string::npos);
    EXPECT_EQ(page.cookies.count(TeacherSite::kSessionCookie), 0u);
    // The window passes, the right password opens the class.
    server->Advance(server->settings().loginFailureWindowSeconds + 1);
    EXPECT_EQ(page.LogIn("kim", "kim-pass").status, 303);
    const auto log = server->ReadLog();
    EXPECT_EQ(log.find("kim-pass"), std::string::npos);
    EXPECT_EQ(log.find(page.cookies.at(TeacherSite::kSessionCookie)), std::string::npos);
}

// A guesser trying names from one address is held back by the per-address count; what
// it sends as X-Forwarded-For does not make it another address.
TEST_P(TeacherThrottleTest, AForwardedForHeaderFromAClientIsIgnored) {
    PageClient guesser(server->port());
    for (int i = 0; i < 3; ++i) {
        // Name and header both change on every try, so the connection's address is what the three
        // failures have in common.
        guesser.extraHeaders = {"X-Forwarded-For: 10.0.0." + std::to_string(i)};
        EXPECT_EQ(guesser.LogIn("nobody-" + std::to_string(i), "wrong").status, 401);
    }
    guesser.extraHeaders = {"X-Forwarded-For: 10.0.0.9"};
    // kim has no failures yet, so the 429 must come from the address count.
    EXPECT_EQ(guesser.LogIn("kim", "kim-pass").status, 429);
}

// Behind the proxy every teacher arrives from its address; the client is the entry the
// proxy appended, so one guesser does not lock the others out.
class TeacherProxyThrottleTest : public TeacherThrottleTest {
protected:
    Settings Tune(Settings settings) override {
        settings = TeacherThrottleTest::Tune(settings);
        // The test clients connect over loopback, so the server takes their connections as coming
        // from the proxy and goes by the header's last entry.
        settings.trustedProxy = "127.0.0.1";
        return settings;
    }
};

TEST_P(TeacherProxyThrottleTest, EachForwardedClientIsThrottledOnItsOwn) {
    PageClient guesser(server->port());
    guesser.extraHeaders = {"X-Forwarded-For: 10.0.0.2, 192.0.2.7"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guesser.LogIn("nobody-" + std::to_string(i), "wrong").status, 401);
    }
    EXPECT_EQ(guesser.LogIn("kim", "kim-pass").status, 429);
    // The first entry is the client's own word: changing it changes nothing.
    guesser.extraHeaders = {"X-Forwarded-For: 10.0.0.3, 192.0.2.7"};
    EXPECT_EQ(guesser.LogIn("kim", "kim-pass").status, 429);

    PageClient teacher(server->port());
    teacher.extraHeaders = {"X-Forwarded-For: 192.0.2.8"};
    EXPECT_EQ(teacher.LogIn("kim", "kim-pass").status, 303);
}

// Derived fixtures do not inherit test parameters, so each suite needs its own instantiation or
// its TEST_P bodies do not run.
INSTANTIATE_TEST_SUITE_P(Backends, TeacherSecurityTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);
INSTANTIATE_TEST_SUITE_P(Backends, TeacherThrottleTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);
INSTANTIATE_TEST_SUITE_P(Backends, TeacherProxyThrottleTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
