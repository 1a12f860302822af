/*
 * Exercises the content tables held by MyDataManager against small JSON files written for each
 * test. The fixture writes seven tables, reloads the shared manager from them and seeds the random
 * generator, so each of its tests starts from known rows. Lookups are checked for taking the first
 * match and answering empty, and draws for distinct records and a count capped at what is held.
 * The manager is a single instance, so loaded rows outlive a test until the next InitializeData,
 * and the test without the fixture has to reload for itself.
 */
#include "TempAssets.h"
#include "content/MyDataManager.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace cardmath {
namespace {

// Two groups; "w002" appears in both with different names so the earlier group must win.
constexpr const char* kThings = R"([
  {"groupID": "z01", "items": [
    {"objectID": "w001", "objectName": "사과", "objectAudioID": "a-w001", "objectUnit": "개"},
    {"objectID": "w002", "objectName": "배", "objectAudioID": "a-w002", "objectUnit": "개"},
    {"objectID": "w003", "objectName": "귤", "objectAudioID": "a-w003", "objectUnit": "개"}]},
  {"groupID": "z02", "items": [
    {"objectID": "w002", "objectName": "두 번째 배", "objectAudioID": "x", "objectUnit": "척"},
    {"objectID": "w004", "objectName": "강아지", "objectAudioID": "a-w004", "objectUnit": "마리"}]}
])";

class MyDataManagerTest : public ::testing::Test {
protected:
    // The files must be written before InitializeData, which replaces the rows left in the shared
    // manager by an earlier test.
    void SetUp() override {
        m_assets.Write("ConfigData/ThingsAndAudios.json", kThings);
        // The same unit name stands twice with different clips, so a lookup of "개" shows which row
        // wins: "m1", the first.
        m_assets.Write("ConfigData/UnitsAndAudios.json",
                       R"([{"unitName":"개","audioID":"m1"},{"unitName":"개","audioID":"m2"}])");
        // The first row has four clip ids, which lets a test tell a match on the first id ("a10")
        // from one on a later id ("a13").
        m_assets.Write("ConfigData/ApplicationAndAudios.json",
                       R"([{"sentenceAudioID":["a10","a11","a12","a13"],"sentenceStr":[]},
                           {"sentenceAudioID":["a20"],"sentenceStr":["둘"]}])");
        m_assets.Write("ConfigData/CountNumber.json", R"([{"index":1},{"index":2}])");
        m_assets.Write("ConfigData/PlusSubtract.json", R"([{"index":1,"displayMode":2}])");
        m_assets.Write("ConfigData/MultiplyDivision.json", "[]");
        m_assets.Write("ConfigData/Instract.json", R"([{},{},{}])");
        manager().InitializeData();
        // A fixed seed makes draws from engine::Random repeat from run to run, so the checks on
        // random order and coverage do not fail by chance now and then.
        engine::Random::InitState(42);
    }
    static MyDataManager& manager() { return MyDataManager::instance(); }

    testing::TempAssets m_assets;
};

TEST_F(MyDataManagerTest, LoadsAllSevenTables) {
    EXPECT_EQ(manager().thingsData.size(), 2u);
    EXPECT_EQ(manager().unitsData.size(), 2u);
    EXPECT_EQ(manager().questionsData.size(), 2u);
    EXPECT_EQ(manager().countLevelData.size(), 2u);
    ASSERT_EQ(manager().plusSubLevelData.size(), 1u);
    // The number 2 in the JSON must arrive as ItemStyle::Formula, so the enum's values are part of
    // the file format.
    EXPECT_EQ(manager().plusSubLevelData[0].displayMode, ItemStyle::Formula);
    EXPECT_TRUE(manager().mulDivLevelData.empty());
    // Rows without any fields still count: three empty objects give three levels.
    EXPECT_EQ(manager().instractLevelData.size(), 3u);
}

TEST_F(MyDataManagerTest, ThingLookupsTakeTheFirstMatchAndAnswerEmptyWhenNoneMatches) {
    EXPECT_EQ(manager().GetThingName("w002"), "배");
    EXPECT_EQ(manager().GetThingAudio("w002"), "a-w002");
    // "w004" is only in the second group, so the search must go on past "z01".
    EXPECT_EQ(manager().GetThingUnitName("w004"), "마리");
    EXPECT_EQ(manager().GetThingName("W001"), "");  // case-sensitive
    EXPECT_EQ(manager().GetThingAudio("w999"), "");
    EXPECT_EQ(manager().GetThingUnitName(""), "");
    EXPECT_EQ(manager().GetUnitAudioID("개"), "m1");
    EXPECT_EQ(manager().GetUnitAudioID("마리"), "");
}

TEST_F(MyDataManagerTest, WordProblemsAreFoundByTheirFirstClipIdOnly) {
    const auto* q = manager().GetQuestionsData("a20");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->sentenceStr.at(0), "둘");
    EXPECT_NE(manager().GetQuestionsData("a10"), nullptr);
    EXPECT_EQ(manager().GetQuestionsData("a13"), nullptr);
    EXPECT_EQ(manager().GetQuestionsData(""), nullptr);
}

TEST_F(MyDataManagerTest, RandomThingsFromOneGroupAreDifferentAndCoverTheGroup) {
    EXPECT_TRUE(manager().GetRandomThingID("z01", 0).empty());
    EXPECT_TRUE(manager().GetRandomThingID("z99", 2).empty());
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 50; ++round) {
        auto three = manager().GetRandomThingID("z01", 3);
        std::vector<std::string> ids;
        for (const auto& t : three)
            ids.push_back(t.objectID);
        // A set drops repeats, so a draw such as w001, w001, w003 would leave two ids and fail
        // here.
        ASSERT_EQ(std::set<std::string>(ids.begin(), ids.end()),
                  (std::set<std::string>{"w001", "w002", "w003"}));
        orders.insert(ids);
    }
    // Three things have six possible orders; a single order in all 50 rounds would mean the draw
    // is not shuffled.
    EXPECT_GT(orders.size(), 1u) << "the order must be random";
    // More than the group holds: all of it, instead of drawing for ever.
    EXPECT_EQ(manager().GetRandomThingID("z02", 5).size(), 2u);
}

TEST_F(MyDataManagerTest, RandomThingsFromTheWholeTableAreDifferentRecords) {
    EXPECT_TRUE(manager().GetRandomThingID(0).empty());
    EXPECT_TRUE(manager().GetRandomThingID(-1).empty());
    std::set<std::string> names;
    for (int round = 0; round < 100; ++round) {
        auto two = manager().GetRandomThingID(2);
        ASSERT_EQ(two.size(), 2u);
        // Whole records are compared, not ids, because a fair draw may hold both "w002" records.
        EXPECT_FALSE(two[0] == two[1]);
        // Names tell the two "w002" records apart. Collecting ids would give four values for the
        // five records.
        names.insert(two[0].objectName);
    }
    // Both "w002" records are distinct things and both can be drawn.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(manager().GetRandomThingID(9).size(), 5u);
}

TEST(MyDataManagerEmpty, AnswersEmptyWhenEveryTableIsMissing) {
    testing::TempAssets empty;
    // The first access loads once by itself; count only the explicit reload.
    MyDataManager::instance();
    engine::LogCapture log;
    MyDataManager::instance().InitializeData();
    // One error is expected for each of the seven table files, since nothing was written to the
    // asset folder.
    EXPECT_EQ(log.Count("is missing; loaded as empty", engine::LogLevel::Error), 7);
    auto& m = MyDataManager::instance();
    EXPECT_TRUE(m.countLevelData.empty());
    EXPECT_EQ(m.GetThingName("w001"), "");
    EXPECT_EQ(m.GetQuestionsData("a010"), nullptr);
    EXPECT_TRUE(m.GetRandomThingID(3).empty());
    EXPECT_TRUE(m.GetRandomThingID("z01", 3).empty());
}

}  // namespace
}  // namespace cardmath
