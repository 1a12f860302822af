/*
 * These tests cover typed lookups in JSON tables and typed values in the save store. For the
 * tables, the fixture writes one valid and one malformed file, sets the resource roots and creates
 * the asset and data managers before any lookup. A LogCapture made at the start of each test lets
 * it check which problems are reported as well as what is returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/ResourceRoots.h"
#include "framework/ZebAssetManager.h"
#include "framework/ZebDataManager.h"
#include "framework/ZebSaveManager.h"
#include "harness/Harness.h"

using namespace cardmath;
using engine::GameObject;

namespace {
struct DataFixture : ::testing::Test {
    harness::Harness h;
    ZebDataManager* data = nullptr;

    void SetUp() override {
        std::filesystem::path root = std::filesystem::path(h.dataDir()) / "res";
        std::filesystem::create_directories(root / "Database");
        // The first record is the header and the first column holds the row key. A suffix such as
        // "(int)" is not part of the column name used in lookups. The stream is a temporary, so
        // the file is flushed and closed when this statement ends, before a manager can read it.
        std::ofstream(root / "Database" / "Monsters.json") << R"J([
            ["id", "name(string)", "hp(int)", "speed", "tags", "extra"],
            [1001, "slime", 2.5, "1.5", ["a", 1], {"k": "v"}],
            [1002, "bat", 3.5, "fast"],
            ["boss", "dragon", "12", 0.25, null, null],
            [1001, "repeated", 9]
        ])J";
        std::ofstream(root / "Database" / "Broken.json") << "{not json";
        engine::ResourceRoots::Set({root});
        GameObject::Create("Assets")->AddComponent<ZebAssetManager>();
        data = GameObject::Create("Data")->AddComponent<ZebDataManager>();
    }
    void TearDown() override { engine::ResourceRoots::Reset(); }
};
}  // namespace

TEST_F(DataFixture, TypedLookupsFollowTheColumnsOfTheHeader) {
    engine::LogCapture log;
    EXPECT_EQ(data->GetString("Monsters", "1001", "name"), "slime");
    EXPECT_EQ(data->GetInt("Monsters", "1001", "hp"), 2);  // halves to even
    // 3.5 goes up to the even 4, while 2.5 above goes down to 2; rounding halves up would have
    // given 3 there.
    EXPECT_EQ(data->GetInt("Monsters", "1002", "hp"), 4);
    EXPECT_EQ(data->GetInt("Monsters", "boss", "hp"), 12);  // text is parsed
    EXPECT_FLOAT_EQ(data->GetFloat("Monsters", "1001", "speed"), 1.5f);
    EXPECT_FLOAT_EQ(data->GetFloat("Monsters", "boss", "speed"), 0.25f);
    // ASSERT stops the test on a null list, which the next line would dereference.
    ASSERT_TRUE(data->GetList("Monsters", "1001", "tags"));
    EXPECT_EQ(data->GetList("Monsters", "1001", "tags")->size(), 2u);
    EXPECT_EQ((*data->GetDict("Monsters", "1001", "extra"))["k"], "v");
    // A short record has none in its missing columns; a missing row reads as none.
    EXPECT_EQ(data->GetInt("Monsters", "1002", "speed"), std::numeric_limits<int>::min());
    EXPECT_EQ(data->GetInt("Monsters", "1003", "hp"), 0);
    // The cell is a JSON null, which reads as 0 just as a missing row does.
    EXPECT_EQ(data->GetInt("Monsters", "boss", "tags"), 0);
    // The text "fast" cannot be read as a number: that gives the minimum int and a log entry,
    // while the missing row 1003 stays silent.
    EXPECT_TRUE(log.Contains("table error when GetInt,Monsters,1002,speed"));
    EXPECT_FALSE(log.Contains("table error when GetInt,Monsters,1003"));
    // A repeated row key keeps the first and says so.
    EXPECT_EQ(data->GetString("Monsters", "1001", "name"), "slime");
    EXPECT_TRUE(log.Contains("repeats the row 1001"));
    // The file exists but does not parse, so the row lookup gives null instead of throwing.
    EXPECT_EQ(data->GetRow("Broken", "1"), nullptr);
    EXPECT_EQ(data->GetWholeTable("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("table error when GetWholeTableMissing"));
}

TEST(ZebSaveManager, TypedValuesPersistInThePrefsStore) {
    harness::Harness h;
    engine::LogCapture log;
    ZebSaveManager::Set("coins", 12);
    // The f suffix matters: without it the value is a double, which Set refuses.
    ZebSaveManager::Set("volume", 0.5f);
    ZebSaveManager::Set("name", std::string("민수"));
    ZebSaveManager::Set("odd", 1.5);  // a double is not a stored type
    EXPECT_TRUE(log.Contains("unsupport save type when set:"));
    EXPECT_EQ(ZebSaveManager::Get<int>("coins"), 12);
    EXPECT_FLOAT_EQ(ZebSaveManager::Get<float>("volume"), 0.5f);
    EXPECT_EQ(ZebSaveManager::Get<std::string>("name"), "민수");
    // A key that was never set reads as 0, so HasKey is needed to tell it from a stored 0.
    EXPECT_EQ(ZebSaveManager::Get<int>("never"), 0);
    // The refused Set must leave no key behind.
    EXPECT_FALSE(ZebSaveManager::HasKey("odd"));
    ZebSaveManager::DeleteKey("coins");
    EXPECT_FALSE(ZebSaveManager::HasKey("coins"));
}
