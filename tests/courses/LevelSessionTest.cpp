/*
 * Covers a level from its start to the saved result: star and time rules, the session that judges
 * answers, the progress store it updates and the play record it fills. A session is started with a
 * level, then gets StartItem and Judge for its questions, and CompletedLevel at the end. The tests
 * pass the clock in as a number, so no real time has to pass. Scores, progress and settings are
 * global; the fixture resets the settings and the counting progress, and StartNewLevel clears the
 * right score.
 */
#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/GameController.h"
#include "courses/LevelRules.h"
#include "courses/LevelSession.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace cardmath {
namespace {

// A value exactly on a mark earns it: 3/5 gives one star, 4/5 two and 49/50 three, while
// 5999/10000, 79/100 and 97/100 stay one step lower. A divisor of 0 gives no stars.
TEST(LevelRules, StarsAtTheMarksInThirtyTwoBitFloat) {
    struct Case {
        int32_t right, divisor, stars;
    };
    for (const Case& c :
         {Case{3, 5, 1}, Case{4, 5, 2}, Case{49, 50, 3}, Case{5, 5, 3}, Case{5999, 10000, 0},
          Case{1, 2, 0}, Case{0, 0, 0}, Case{79, 100, 1}, Case{97, 100, 2}}) {
        EXPECT_EQ(LevelRules::Stars(LevelRules::Ratio(c.right, c.divisor)), c.stars)
            << c.right << "/" << c.divisor;
    }
}

// Seconds per item times items, with the fraction cut off: 7.5 * 3 = 22.5 becomes 22.
TEST(LevelRules, TimeLimitIsTruncatedToWholeSeconds) {
    EXPECT_EQ(LevelRules::TimeLimitSeconds(7.5f, 4), 30);
    EXPECT_EQ(LevelRules::TimeLimitSeconds(7.5f, 3), 22);
    EXPECT_EQ(LevelRules::TimeLimitSeconds(0.0f, 3), 0);
}

// The tests play index 1, which starts with a score of 2, and watch whether index 2, which starts
// locked, opens.
struct LevelSessionTest : ::testing::Test {
    void SetUp() override {
        GameInfoSet::ResetToDefaults();
        auto& store = UserLevelInfo::instance();
        store.countLevelInfo = {{1, false, 0}, {2, false, 2}, {3, true, 0}};
    }
    // The index counts from 0, so 1 means the second entry of the progress list. Ten seconds per
    // item make a timed level of 3 items last 30 seconds.
    LevelSession::Level Level(int32_t index, int32_t items, bool timed = false) {
        return {CourseType::CountNum, index, items, timed, 10.0f};
    }
    // Plays the questions of a level with the given answers, one second each.
    void Play(LevelSession& session, std::initializer_list<bool> answers, double& now) {
        // The clock is taken by reference, so a second attempt goes on from where the first one
        // ended. Moving curItemIndex on is the caller's part.
        for (bool right : answers) {
            session.StartItem(now);
            now += 1.0;
            session.Judge(right, right ? "7" : "X", "7", now, PlayRecord::EntryRule::Append);
            ++session.curItemIndex;
        }
    }
};

TEST_F(LevelSessionTest, PassingRaisesTheScoreOpensTheNextLevelAndSavesIt) {
    LevelSession session;
    double now = 10;
    session.StartNewLevel(Level(1, 5), now);
    Play(session, {true, true, true, true, true}, now);
    auto outcome = session.CompletedLevel(5, now, true);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->passed);
    EXPECT_EQ(outcome->stars, 3);
    // The second call returns an empty outcome, so ending a level twice cannot count it twice.
    EXPECT_FALSE(session.CompletedLevel(5, now, true)) << "a level ends once";
    EXPECT_TRUE(GameController::instance().isCurLevelSuccess);

    // What the next process reads: the file itself.
    auto text = UserLevelInfo::ReadDataFromFile(UserLevelInfo::clInfoFilename());
    ASSERT_TRUE(text);
    auto saved = UserLevelInfo::FromJson(*text);
    ASSERT_TRUE(saved);
    // Asserted before indexes 1 and 2 are read, so that a short file fails the test and does not
    // read out of bounds.
    ASSERT_GE(saved->size(), 3u);
    EXPECT_EQ((*saved)[1].score, 3.0f);
    EXPECT_FALSE((*saved)[2].isLock);
}

TEST_F(LevelSessionTest, FailingChangesNoProgressAndAReplayKeepsTheRecord) {
    LevelSession session;
    double now = 0;
    session.StartNewLevel(Level(1, 5), now);
    // Two right of five is 0.4, below the first mark: the score of 2 stays, the next level stays
    // locked and three errors are counted.
    Play(session, {true, false, true, false, false}, now);
    auto failed = session.CompletedLevel(5, now, true);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->passed);
    EXPECT_EQ(failed->stars, 0);
    EXPECT_EQ(UserLevelInfo::instance().countLevelInfo[1].score, 2.0f);
    EXPECT_TRUE(UserLevelInfo::instance().countLevelInfo[2].isLock);
    EXPECT_EQ(GameController::instance().curErrorScore(), 3);

    // A new start clears the right score, but the play record goes on in the same session.
    session.StartNewLevel(Level(1, 5), now);  // replay on the same screen
    EXPECT_EQ(GameController::instance().curRightScore(), 0);
    Play(session, {true, true, true, false, false}, now);
    auto second = session.CompletedLevel(5, now, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->stars, 1);  // exactly 0.6
    EXPECT_EQ(UserLevelInfo::instance().countLevelInfo[1].score, 2.0f) << "never lowered";
    // These totals run across both attempts: 2 + 3 right answers, and 5 + 5 questions asked.
    EXPECT_EQ(session.okItemCount, 5);
    EXPECT_EQ(session.curSubItemIndex, 10);

    const auto record = nlohmann::json::parse(session.todayClass().ToJson());
    ASSERT_EQ(record["Items"].size(), 10u) << "both attempts";
    // Ids run on over the replay, so the tenth entry is 9 and does not start again from 0.
    EXPECT_EQ(record["Items"][9]["Id"], "9");
    EXPECT_EQ(record["Result"]["PassOrNot"], "1") << "the last attempt's end";
    EXPECT_EQ(record["Result"]["Achievement Rate"], "60%");
}

TEST_F(LevelSessionTest, RecordEntriesHoldTheFieldsAsText) {
    LevelSession session;
    double now = 100;
    session.StartNewLevel(Level(0, 2), now);
    session.StartItem(now);
    now += 2.6;
    session.Judge(false, "AB", "12", now, PlayRecord::EntryRule::ReplaceSameId);
    // There is no new StartItem between the two answers, so the time runs on from the first start:
    // 2.6 + 1.2 seconds.
    now += 1.2;
    session.Judge(true, "12", "12", now, PlayRecord::EntryRule::ReplaceSameId);
    const auto record = nlohmann::json::parse(session.todayClass().ToJson());
    ASSERT_EQ(record["Items"].size(), 1u) << "a later answer replaces the same question's";
    const auto& item = record["Items"][0];
    std::vector<std::string> keys;
    for (auto it = item.begin(); it != item.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(item["Id"], "0");
    EXPECT_EQ(item["Student Answer"], "12");
    EXPECT_EQ(item["Correct Answer"], "12");
    EXPECT_EQ(item["Learning Time"], "4");  // 3.8 s rounded
    EXPECT_EQ(item["PassOrNot"], "1");
    EXPECT_EQ(item["Start Time"], session.itemStartTimeStr);
    EXPECT_FALSE(session.itemStartTimeStr.empty());

    // Writes to the record directly: the student's answer is stored in lower case, and 0.4 seconds
    // rounds to 0.
    session.todayClass().PerTiJiLu(1, 0.4, "AbC", "x", "", "0", PlayRecord::EntryRule::Append);
    EXPECT_EQ(session.todayClass().items().back().studentAnswer, "abc");
    EXPECT_EQ(session.todayClass().items().back().learningTime, "0");
}

TEST_F(LevelSessionTest, ARecordOfManyTriesStaysUnderTheServersLimitKeepingTheNewest) {
    PlayRecord record;
    // Distinct ids with the append rule give 400 separate entries, more than the limit can hold.
    for (int i = 0; i < 400; ++i)
        record.PerTiJiLu(i, 1.2, std::to_string(i), "17", "1766700000", i % 2 ? "1" : "0",
                         PlayRecord::EntryRule::Append);
    // The summary is part of the same JSON, so it takes its share of the bytes and is added before
    // measuring.
    record.NormalJiLu("1", 300, "1766700000", 17, 20, true);
    const std::string json = record.ToJson();
    EXPECT_LE(json.size(), PlayRecord::kMaxContentBytes);
    EXPECT_GT(json.size(), PlayRecord::kMaxContentBytes - 400) << "only what is needed goes";
    ASSERT_FALSE(record.items().empty());
    EXPECT_EQ(record.items().back().id, "399");
    EXPECT_LT(record.items().size(), 400u);
    // The ids were 0 to 399, so first id plus count gives 400 only when an unbroken run up to 399
    // is left: with 150 entries the first would be 250.
    EXPECT_EQ(std::stoi(record.items().front().id) + record.items().size(), 400u)
        << "the oldest entries went, in order";
}

TEST_F(LevelSessionTest, SummaryFollowsTheCountingRatesAndTestModeWritesNone) {
    PlayRecord record;
    // Figures are stored as rounded text: 4 of 5 is "80%" and 61.5 seconds is "62". The last
    // argument decides whether a passing mark is written; the arithmetic record below passes false
    // and has none.
    ASSERT_TRUE(record.NormalJiLu("1", 61.5, "1700000000", 4, 5, true));
    EXPECT_EQ(record.result()->achievementRate, "80%");
    EXPECT_EQ(record.result()->passingCriteria, "60%");
    EXPECT_EQ(record.result()->learningTime, "62");
    EXPECT_FALSE(GlobalValue::EndTime.empty());
    const auto json = nlohmann::json::parse(record.ToJson());
    EXPECT_EQ(json["Result"]["Start Time"], "1700000000");

    PlayRecord arithmetic;
    arithmetic.NormalJiLu("0", 1, "", 2, 3, false);
    EXPECT_FALSE(arithmetic.result()->passingCriteria);
    EXPECT_EQ(arithmetic.result()->achievementRate, "67%");

    // In test mode the call reports false and leaves the record without a result. The flag is
    // global, so it is put back at the end.
    GameInfoSet::isTestMode = true;
    PlayRecord testing;
    EXPECT_FALSE(testing.NormalJiLu("1", 1, "", 1, 1, true));
    EXPECT_FALSE(testing.result());
    GameInfoSet::isTestMode = false;
}

// On a timed level a wrong answer asks for another try and leaves the error score at 0; the right
// answer to the same question then counts as one.
TEST_F(LevelSessionTest, WrongTimedAnswersAreTriedAgainUncounted) {
    LevelSession session;
    double now = 0;
    session.StartNewLevel(Level(0, 3, true), now);
    EXPECT_EQ(session.TimeLimitSeconds(), 30);
    session.StartItem(now);
    EXPECT_EQ(session.Judge(false, "1", "2", now, PlayRecord::EntryRule::Append),
              LevelSession::Judgement::TryAgain);
    EXPECT_EQ(GameController::instance().curErrorScore(), 0);
    EXPECT_EQ(session.Judge(true, "2", "2", now, PlayRecord::EntryRule::Append),
              LevelSession::Judgement::RightFeedback);
    EXPECT_EQ(GameController::instance().curRightScore(), 1);
}

}  // namespace
}  // namespace cardmath
