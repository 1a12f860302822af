#include "ServiceFixture.h"
#include "engine/GameObject.h"
#include "engine/HttpDispatcher.h"
#include "engine/LogCapture.h"
#include "framework/ZebNetManager.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

namespace cardmath::account::test {
namespace {

// The account client and the framework's net manager share one HTTP client: each request
// goes back to whoever sent it, never to the other.
class SharedDispatcherTest : public ServiceTest {
protected:
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
    ZebNetManager* MakeNetManager() {
        return engine::GameObject::Create("ZebNetManager")->AddComponent<ZebNetManager>();
    }

    struct Reply {
        std::optional<engine::HttpResponse> response;
        std::string tag;
        int calls = 0;
    };
    ZebHttpCallback Into(Reply& reply) {
        return engine::Bind(owner, [&reply](const engine::HttpResponse& r, const std::any& args) {
            reply.response = r;
            reply.tag = std::any_cast<std::string>(args);
            ++reply.calls;
        });
    }
};

TEST_F(SharedDispatcherTest, BothSendersGetTheirOwnReplies) {
    ZebNetManager* net = MakeNetManager();
    Reply page, form;
    // Sent in the same frame as the login, before and after it.
    net->SendHttp(Origin() + "/teacher/static/teacher.css", {}, nullptr, Into(page),
                  std::string("page"));
    auto answers = std::make_shared<Answers>();
    data.Login(nullptr,
               engine::Bind(owner, [answers](const std::string& m) { answers->error = m; }),
               engine::Bind(owner, [answers] { ++answers->success; }), nullptr);
    engine::WWWForm fields;
    fields.Add("user_name", "x&y=z");
    net->SendHttp(Origin() + "/public/index.php/api/login", {{"X-Test", "1"}}, &fields, Into(form),
                  std::string("form"));

    ASSERT_TRUE(bed.RunUntil([&] { return answers->answered() && page.calls && form.calls; }));
    bed.harness().Frames(3);
    EXPECT_EQ(answers->success, 1) << answers->error.value_or("");
    EXPECT_TRUE(GameInfoSet::isLoginSuccess);

    EXPECT_EQ(page.calls, 1);
    EXPECT_EQ(page.tag, "page");
    ASSERT_TRUE(page.response->ok) << page.response->error;
    EXPECT_EQ(page.response->status, 200);
    EXPECT_NE(page.response->Header("Content-Type").find("text/css"), std::string::npos);
    EXPECT_EQ(page.response->body.find("\"status\""), std::string::npos);

    // An unsigned login is refused by the service with its envelope: the form was posted.
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(form.tag, "form");
    EXPECT_NE(form.response->body.find("\"status\""), std::string::npos) << form.response->body;
    EXPECT_EQ(form.response->body.find("token"), std::string::npos);
    EXPECT_EQ(engine::HttpDispatcher::Current().pendingCount(), 0u);
}

// A callback whose owner went first is never called, nor one whose net manager went first;
// their transfers are dropped while the account client's request still gets its answer.
TEST_F(SharedDispatcherTest, ARequestWhoseOwnerIsGoneIsNeverAnswered) {
    ZebNetManager* net = MakeNetManager();
    int goneCalls = 0;
    {
        engine::LifeAnchor gone;
        net->SendHttp(
            Origin() + "/teacher/static/teacher.css", {}, nullptr,
            engine::Bind(gone, [&](const engine::HttpResponse&, const std::any&) { ++goneCalls; }));
    }
    ZebNetManager* doomed = MakeNetManager();
    Reply orphan;
    doomed->SendHttp(Origin() + "/teacher/static/teacher.css", {}, nullptr, Into(orphan),
                     std::string("orphan"));
    engine::GameObject::Destroy(doomed->gameObject());

    auto answers = std::make_shared<Answers>();
    data.Login(nullptr,
               engine::Bind(owner, [answers](const std::string& m) { answers->error = m; }),
               engine::Bind(owner, [answers] { ++answers->success; }), nullptr);
    ASSERT_TRUE(bed.RunUntil([&] { return answers->answered(); }));
    // Long enough for the other transfers to have finished had they been kept.
    Reply late;
    net->SendHttp(Origin() + "/teacher/static/teacher.css", {}, nullptr, Into(late),
                  std::string("late"));
    ASSERT_TRUE(bed.RunUntil([&] { return late.calls == 1; }));
    EXPECT_EQ(answers->success, 1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(orphan.calls, 0);
    EXPECT_EQ(engine::HttpDispatcher::Current().pendingCount(), 0u);
    EXPECT_EQ(engine::HttpBackend::Current().inFlight(), 0u);
}

// The callback that throws is logged with the framework's text; the next one still runs.
TEST_F(SharedDispatcherTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
    ZebNetManager* net = MakeNetManager();
    engine::LogCapture log;
    int thrown = 0;
    net->SendHttp(Origin() + "/teacher/static/teacher.css", {}, nullptr,
                  engine::Bind(owner, [&thrown](const engine::HttpResponse&, const std::any&) {
                      ++thrown;
                      throw std::runtime_error("boom");
                  }));
    Reply after;
    net->SendHttp(Origin() + "/teacher/static/teacher.css", {}, nullptr, Into(after),
                  std::string("after"));
    ASSERT_TRUE(bed.RunUntil([&] { return thrown == 1 && after.calls == 1; }));
    EXPECT_TRUE(log.Contains("http callback error:boom")) << log.Text();
}

}  // namespace
}  // namespace cardmath::account::test
