/*
 * Steps the schedule, topic and time managers on the manual clock and checks what ran, in which
 * order, and what the time reads. Callbacks append to a list, so one comparison shows both which
 * of them ran and their order. They are bound to an owner, may change the schedule or topic while
 * it is being walked, and may throw without stopping the manager.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "framework/ZebScheduleManager.h"
#include "framework/ZebTimeManager.h"
#include "framework/ZebTopicManager.h"
#include "harness/Harness.h"

using namespace cardmath;
using engine::GameObject;

namespace {
class ScheduleOwner : public engine::Component {};

struct ScheduleFixture : ::testing::Test {
    harness::Harness h;
    ZebScheduleManager* schedule =
        GameObject::Create("Schedule")->AddComponent<ZebScheduleManager>();
    ScheduleOwner* owner = GameObject::Create("Owner")->AddComponent<ScheduleOwner>();
    std::vector<std::string> ran;

    // Captures the name by value, since the callback runs after this call has returned.
    ZebCallback Record(std::string name) {
        return engine::Bind(owner, [this, name](const std::any&) { ran.push_back(name); });
    }
};
}  // namespace

TEST_F(ScheduleFixture, DueEntriesRunLatestFirstAndNewOnesWaitForTheNextStep) {
    ASSERT_EQ(ZebScheduleManager::Instance(), schedule);
    // Both fall due in the same frame, about half a second in, and the newer entry is reached
    // first, so second runs before first.
    schedule->RunAfterTime(0.5f, Record("first"));
    schedule->RunAfterTime(0.5f, Record("second"));
    schedule->RunAfterFrame(0, engine::Bind(owner, [this](const std::any&) {
                                ran.push_back("frame0");
                                schedule->RunAfterFrame(0, Record("scheduled inside"));
                            }));
    h.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"frame0"}));
    h.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"frame0", "scheduled inside"}));
    h.RunFor(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"frame0", "scheduled inside", "second", "first"}));
}

TEST_F(ScheduleFixture, APausedGameCountsNoFramesAndNoTime) {
    // The pause lasts 120 frames, yet neither entry moves on. Afterwards two frames take about
    // 0.03 s, so the frame entry comes before the 0.2 s one.
    schedule->RunAfterFrame(2, Record("frames"));
    schedule->RunAfterTime(0.2f, Record("time"));
    engine::Time::set_timeScale(0);
    h.RunFor(2.0);
    EXPECT_TRUE(ran.empty());
    engine::Time::set_timeScale(1);
    h.RunFor(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"frames", "time"}));
}

TEST_F(ScheduleFixture, RemovalDuringAWalkAndThrowingCallbacksAndGoneOwners) {
    engine::LogCapture log;
    std::shared_ptr<ZebTimeSchedule> victim;
    // Scheduled first, so walked last: the earlier callback removes it before its turn.
    victim = schedule->RunAfterTime(0.1f, Record("victim"));
    // Four entries fall due together and are walked newest first: the one whose owner is gone is
    // passed over, latest and remover run, and victim is removed before its turn. The exception is
    // logged and does not leave the frame.
    schedule->RunAfterTime(0.1f,
                           engine::Bind(owner,
                                        [&](const std::any& args) {
                                            ran.push_back(std::any_cast<std::string>(args));
                                            schedule->RemoveTimeSchedule(victim);
                                            throw std::runtime_error("boom");
                                        }),
                           std::string("remover"));
    schedule->RunAfterTime(0.1f, Record("latest"));
    ScheduleOwner* gone = GameObject::Create("Gone")->AddComponent<ScheduleOwner>();
    schedule->RunAfterTime(0.1f, engine::Bind(gone, [&](const std::any&) { ran.push_back("x"); }));
    GameObject::Destroy(gone->gameObject());
    h.RunFor(0.3);
    EXPECT_EQ(ran, (std::vector<std::string>{"latest", "remover"}));
    EXPECT_TRUE(log.Contains("time schedule exception:boom"));
    // A throwing callback and a vanished owner also use up their entries.
    EXPECT_EQ(schedule->pendingCount(), 0u);
}

TEST(ZebTopicManager, PublishesInOrderSurvivesThrowsAndChangesDuringAPublish) {
    harness::Harness h;
    engine::LogCapture log;
    auto* topics = GameObject::Create("Topics")->AddComponent<ZebTopicManager>();
    auto* owner = GameObject::Create("Owner")->AddComponent<ScheduleOwner>();
    std::vector<int> ran;
    // Captured by reference, because the first handler is subscribed before this id is known.
    ZebTopicManager::HandlerId second = 0;
    topics->Subscribe("score", engine::Bind(owner, [&](const std::any& a) {
                          ran.push_back(std::any_cast<int>(a));
                          topics->Unsubscribe("score", second);  // not called this time
                          topics->Subscribe("score", engine::Bind(owner, [&](const std::any&) {
                                                ran.push_back(-1);  // from the next publish
                                            }));
                          throw std::runtime_error("bad handler");
                      }));
    second =
        topics->Subscribe("score", engine::Bind(owner, [&](const std::any&) { ran.push_back(2); }));
    topics->Subscribe("score", engine::Bind(owner, [&](const std::any&) { ran.push_back(3); }));
    EXPECT_EQ(topics->Subscribe("", {}), 0u);
    EXPECT_TRUE(log.Contains("subscribe empty topic"));

    topics->Publish("score", 1);
    // The 1 is the published argument. The 2 is absent because its handler was unsubscribed
    // mid-publish, and 3 still runs after the exception.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    topics->Publish("nobody");
    // Clears the topic, including the handler added during the publish, which would otherwise have
    // added -1 below.
    topics->Cancel("score");
    topics->Publish("score", 5);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(ZebTimeManager, FollowsTheServerClockFromTheSync) {
    harness::Harness h;
    auto* time = GameObject::Create("Time")->AddComponent<ZebTimeManager>();
    time->OnSyncServerTime(1'700'000'000, 500);
    // The manual clock moves ten seconds in short frames, and the server time must follow it from
    // the synced value.
    h.RunFor(10.0);
    EXPECT_EQ(time->GetServerTime(), 1'700'000'010);
}
