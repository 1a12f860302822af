/*
 * Checks how the JSON content tables become records, either by parsing a text directly or by
 * loading files from a temporary resource root. Bad input never throws in these tests: a wrong
 * field keeps its default, and a table that can't be used comes back empty with one error in the
 * log. The random seed and the current language are process-wide, so a test that depends on one
 * sets it before reading.
 */
#include "TempAssets.h"
#include "content/ApplicationQuestionsData.h"
#include "content/CountLevelData.h"
#include "content/PlusMutiplyLevelData.h"
#include "content/SubjectData.h"
#include "content/SummaryData.h"
#include "content/ThingsData.h"
#include "content/UnitsData.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "shell/GlobalValue.h"

#include <gtest/gtest.h>

#include <set>

namespace cardmath {
namespace {

// Parsing is lenient per field and per entry, so one bad value costs neither its record nor the
// records after it.
TEST(ContentTables, ReadsFieldsByExactKeyAndKeepsDefaultsForAbsentOrMistypedKeys) {
    const std::string text = R"([
      {"index": 4, "describe": "세기", "isLimitTime": true, "timePerItem": 7.5,
       "isReadReconResult": true, "cardType": 1, "displayMode": 3, "unknownKey": [1, 2],
       "items": [
         {"index": 1, "backgroundID": "c0401", "isThingsOnBackground": true,
          "thingsID": "w001,w002,", "thingsCount": "3,4"},
         {"isRandom": true, "randomThingCount": "3,6", "thingsGroupID": "z01"}]},
      {"index": "2", "isLimitTime": 1, "describe": 5},
      7
    ])";
    auto levels = CountLevelData::Parse(text, "test");
    // The bare 7 still makes a record, which keeps positions in the result equal to positions in
    // the JSON array.
    ASSERT_EQ(levels.size(), 3u);
    const auto& a = levels[0];
    EXPECT_EQ(a.index, 4);
    EXPECT_EQ(a.describe, "세기");
    EXPECT_TRUE(a.isLimitTime);
    EXPECT_FLOAT_EQ(a.timePerItem, 7.5f);
    EXPECT_TRUE(a.isReadReconResult);
    EXPECT_FALSE(a.isReadRightResult);
    EXPECT_EQ(a.cardType, 1);
    EXPECT_EQ(a.displayMode, ItemStyle::Text);
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.items[0].backgroundID, "c0401");
    EXPECT_TRUE(a.items[0].isThingsOnBackground);
    // The trailing comma in "w001,w002," adds no empty third ID.
    EXPECT_EQ(a.items[0].GetThingIDs(), (std::vector<std::string>{"w001", "w002"}));
    EXPECT_EQ(a.items[0].GetThingCounts(), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(a.items[1].isRandom);
    EXPECT_EQ(a.items[1].thingsGroupID, "z01");
    // Wrong JSON types leave the defaults; a non-object entry keeps its level position.
    EXPECT_EQ(levels[1].index, 0);
    // The number 1 is not accepted as true, just as the string "2" is not accepted as an index.
    EXPECT_FALSE(levels[1].isLimitTime);
    EXPECT_EQ(levels[1].describe, "");
    EXPECT_EQ(levels[2].index, 0);
    EXPECT_TRUE(levels[2].items.empty());
}

TEST(ContentTables, RandomThingCountReadsANumberOrDrawsFromAHalfOpenRange) {
    CountLevelData::ItemInfo item;
    item.randomThingCount = "5";
    EXPECT_EQ(item.GetRandomThingCount(), 5);
    item.randomThingCount = "3,6";
    // A fixed seed makes the 200 draws repeatable, so the set below can't vary from run to run.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(item.GetRandomThingCount());
    // Comparing the whole set proves both ends of "3,6" at once: 3 is drawn, and 6 never is.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    item.randomThingCount = "";
    EXPECT_EQ(item.GetRandomThingCount(), 0);
}

TEST(ContentTables, MissingOrBrokenTablesLoadEmptyAndAreLoggedAsErrors) {
    testing::TempAssets assets;
    // The text stops inside its first object, so this is a syntax error. Broken.json below is
    // valid JSON but has an object at the top instead of an array, which gets a different message.
    assets.Write("ConfigData/CountNumber.json", "[{\"index\": 1,");
    assets.Write("ConfigData/Broken.json", "{\"index\": 1}");
    assets.Write("ConfigData/Empty.json", "[]");
    engine::LogCapture log;
    EXPECT_TRUE(CountLevelData::GetData().empty());
    EXPECT_EQ(log.Count("ConfigData/CountNumber is not valid JSON", engine::LogLevel::Error), 1);
    EXPECT_TRUE(PlusMutiplyLevelData::GetData("Broken").empty());
    EXPECT_EQ(log.Count("ConfigData/Broken is not a JSON array", engine::LogLevel::Error), 1);
    // No file of this name was written, which separates a missing table from an unreadable one.
    EXPECT_TRUE(PlusMutiplyLevelData::GetData("Nowhere").empty());
    EXPECT_EQ(log.Count("ConfigData/Nowhere is missing", engine::LogLevel::Error), 1);
    // Drops the three errors logged above, so the next count covers only the valid table that
    // happens to have no rows.
    log.Clear();
    EXPECT_TRUE(PlusMutiplyLevelData::GetData("Empty").empty());
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
}

TEST(ContentTables, ReadsTheOtherRecordTypes) {
    testing::TempAssets assets;
    assets.Write("ConfigData/ThingsAndAudios.json",
                 R"([{"groupID":"z01","items":[{"objectID":"w001","objectName":"사과",
                     "objectAudioID":"w001","objectUnit":"개"}]}])");
    assets.Write("ConfigData/UnitsAndAudios.json", R"([{"unitName":"개","audioID":"m0101"}])");
    assets.Write("ConfigData/ApplicationAndAudios.json",
                 R"([{"sentenceAudioID":["a010","a011"],"sentenceStr":["하나","둘"]}])");
    assets.Write("ConfigData/KO/Summary.json", R"([{"ok":"확인","landscape":"가로"},{"ok":"x"}])");
    assets.Write("ConfigData/KO/Subject.json", R"([{"title":"수 세기"},{"title":"덧셈"}])");
    auto things = ThingsData::GetData();
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0].items.at(0).objectName, "사과");
    EXPECT_EQ(things[0].items.at(0).objectUnit, "개");
    EXPECT_EQ(UnitsData::GetData().at(0).audioID, "m0101");
    auto questions = ApplicationQuestionsData::GetData();
    EXPECT_EQ(questions.at(0).sentenceAudioID, (std::vector<std::string>{"a010", "a011"}));
    EXPECT_EQ(questions.at(0).sentenceStr.at(1), "둘");
    // The language picks the folder: "KO" reads ConfigData/KO/Summary.json. It must be set before
    // GetData is called.
    GlobalValue::currentLang = "KO";
    auto summary = SummaryData::GetData();
    auto subjects = SubjectData::GetData();
    // The two Korean lists are already held in local copies, so changing the language here doesn't
    // affect the checks on them below. With "EN" there is no fall back to the Korean table.
    GlobalValue::currentLang = "EN";
    EXPECT_TRUE(SummaryData::GetData().empty()) << "no EN table in this fixture";
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].ok, "확인");
    EXPECT_EQ(summary[0].landscape, "가로");
    // A key absent from the row reads as an empty string.
    EXPECT_EQ(summary[0].back_selection, "");
    ASSERT_EQ(subjects.size(), 2u);
    EXPECT_EQ(subjects[1].title, "덧셈");
}

}  // namespace
}  // namespace cardmath
