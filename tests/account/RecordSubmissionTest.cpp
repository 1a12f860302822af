#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "Storage.h"
#include "account/RecordSubmission.h"
#include "account/TipLine.h"
#include "engine/LogCapture.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <gtest/gtest.h>

namespace cardmath::account::test {
namespace {

const std::string kPassedRecord = R"({"Items":[],"Result":{"PassOrNot":"1","Learning Time":"12"}})";

// A controller's tip line with its text and mask, as a scene builds them.
class RecordSubmissionTest : public ServiceTest {
protected:
    server::Settings Tune(server::Settings settings) override {
        // Days pass on the server's clock below without the requests' stamps going stale.
        settings.timestampWindowSeconds = 30LL * 86400;
        return settings;
    }

    void SetUp() override {
        ServiceTest::SetUp();
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        mask = engine::GameObject::CreateUI("Mask", canvas);
        text = engine::GameObject::CreateUI("TextTip", canvas)->AddComponent<engine::Text>();
        tip = engine::GameObject::Create("Controller")->AddComponent<TipLine>();
        tip->textTip = text;
        tip->objMask = mask;
        tip->HideTip();
        GlobalValue::StartTime = "1618531200";
        GlobalValue::EndTime = "1618531300";
    }

    // Submits as the arithmetic form does and runs until finishedAc (or the time is up).
    void SubmitLevel(double realSeconds = 10) {
        finished = 0;
        RecordSubmission::Submit(*tip, 38, 4, kPassedRecord, "", RecordSubmission::Form::Arithmetic,
                                 engine::Bind(owner, [this] { ++finished; }));
        bed.RunUntil([&] { return finished > 0; }, realSeconds);
    }

    int Sent(const std::string& endpoint) {
        return log.Count("IWWWPostRequest: " + bed.host() + endpoint);
    }

    engine::LogCapture log;
    engine::GameObject* mask = nullptr;
    engine::Text* text = nullptr;
    TipLine* tip = nullptr;
    int finished = 0;
};

TEST_F(RecordSubmissionTest, WithoutLoginNothingIsSentAndNoTipShows) {
    SubmitLevel(0.2);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(Sent(""), 0);
}

TEST_F(RecordSubmissionTest, SuccessHidesTheTipAndGoesOn) {
    ASSERT_TRUE(Login()->success);
    SubmitLevel();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tip->visible());
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(StoredRecords(), 1u);
}

// An expired token: exactly one silent login and one second submission, then on.
TEST_F(RecordSubmissionTest, ExpiredTokenLogsInOnceAndSubmitsAgain) {
    ASSERT_TRUE(Login()->success);
    const std::string oldToken = data.GetToken();
    server->Advance(server->settings().tokenLifetimeSeconds + 60);
    SubmitLevel();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Sent(GlobalValue::login), 2) << "the first login and the silent one\n" << log.Text();
    EXPECT_EQ(Sent(GlobalValue::play_subimt), 2);
    EXPECT_NE(data.GetToken(), oldToken);
    EXPECT_EQ(StoredRecords(), 1u);
    EXPECT_EQ(data.waitingRecords(), 0);
    EXPECT_FALSE(tip->visible());
}

// The resubmission meets an expired token again: nothing more is tried, the tip says so,
// and the level still goes on.
TEST_F(RecordSubmissionTest, ASecondExpiredTokenStopsThere) {
    ASSERT_TRUE(Login()->success);
    StopServer();
    LoopbackServer stale([](const std::string& request) {
        if (request.find("/api/login ") != std::string::npos)
            return LoopbackServer::Reply(
                R"({"status":"SUCCESS","result":{"user":{"id":7},"token":"t2"}})");
        return LoopbackServer::Reply(R"({"status":"FAIL","result":"Token Unsettle"})");
    });
    bed.ServeAt(stale.port());
    SubmitLevel();
    EXPECT_EQ(finished, 1);
    bed.harness().RunFor(0.5);
    const auto requests = stale.requests();
    ASSERT_EQ(requests.size(), 3u) << log.Text();
    EXPECT_NE(requests[0].find("/v1/play/submit "), std::string::npos);
    EXPECT_NE(requests[1].find("/login "), std::string::npos);
    EXPECT_NE(requests[2].find("/v1/play/submit "), std::string::npos);
    EXPECT_EQ(text->text().rfind(texts().submi_error, 0), 0u) << text->text();
    EXPECT_EQ(data.waitingRecords(), 1) << "kept for a later send";
}

// An error stays 3 seconds with the count of waiting records; once an error was shown,
// a later progress text hides itself too.
TEST_F(RecordSubmissionTest, ErrorTipsCountWaitingRecordsAndHideAfterThreeSeconds) {
    ASSERT_TRUE(Login()->success);
    StopServer();
    SubmitLevel();
    ASSERT_TRUE(tip->visible());
    EXPECT_EQ(text->text(), texts().network_error + "\n1 results wait to be sent.");
    EXPECT_TRUE(mask->activeSelf());
    // The arithmetic form went on one second after the error.
    bed.harness().RunFor(1.5);
    EXPECT_TRUE(tip->visible());
    bed.harness().RunFor(0.6);
    EXPECT_FALSE(tip->visible());
    EXPECT_FALSE(mask->activeSelf());
    tip->ShowTip(texts().submiting);
    bed.harness().RunFor(3.1);
    EXPECT_FALSE(tip->visible());
}

}  // namespace
}  // namespace cardmath::account::test
