/*
 * Checks how level progress is stored, repaired and fitted to the level tables. The tables give
 * each course its number of levels; the store then reads its files, falls back to a backup or to
 * fresh progress where they are damaged, and writes the result back. The store and the data
 * manager are singletons that outlive a test, so the tables must be loaded first and the store
 * initialized again after each change to tables or files.
 */
#include "TempAssets.h"
#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "engine/DataFolders.h"
#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "platform/folders/DesktopDataFolders.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace cardmath {
namespace {

namespace fs = std::filesystem;
using Entry = UserLevelInfo::LevelInfo;

// Builds a table with n levels numbered from 1: Levels(2) gives [{"index":1},{"index":2}], and
// Levels(0) gives an empty array.
std::string Levels(int n) {
    std::string text = "[";
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            text += ',';
        text += "{\"index\":";
        text += std::to_string(i);
        text += '}';
    }
    text += ']';
    return text;
}

// An unreadable file becomes a visible marker, so a failed comparison prints it instead of
// throwing on an empty optional.
std::string ReadFile(const std::string& path) {
    return UserLevelInfo::ReadDataFromFile(path).value_or("<missing>");
}

// Keeps the progress files below the temporary asset root, so each test starts without stored
// progress and the files go away with m_assets.
class UserLevelInfoTest : public ::testing::Test {
protected:
    // m_assets is a member and so already exists here. The variable is set before the folders
    // object is created, so the path is in place whenever that object reads it.
    void SetUp() override {
        ::setenv("CARDMATH_DATA_DIR", (m_assets.root() / "data").c_str(), 1);
        engine::DataFolders::Install(std::make_unique<DesktopDataFolders>());
        // The four lengths differ, so a list fitted to the wrong table shows up by its size. The 2
        // also covers a course with fewer levels than are opened at the start.
        SetTables(12, 5, 2, 4);
    }
    void TearDown() override { ::unsetenv("CARDMATH_DATA_DIR"); }

    // Replaces all four tables and reloads them into the data manager. The store doesn't follow by
    // itself; a test calls its InitializeData afterwards.
    void SetTables(int count, int plus, int mul, int instract) {
        m_assets.Write("ConfigData/CountNumber.json", Levels(count));
        m_assets.Write("ConfigData/PlusSubtract.json", Levels(plus));
        m_assets.Write("ConfigData/MultiplyDivision.json", Levels(mul));
        m_assets.Write("ConfigData/Instract.json", Levels(instract));
        MyDataManager::instance().InitializeData();
    }
    static UserLevelInfo& store() { return UserLevelInfo::instance(); }

    testing::TempAssets m_assets;
};

TEST_F(UserLevelInfoTest, FirstRunCreatesFourFilesWithTheFirstThreeLevelsOpen) {
    store().InitializeData();
    for (const auto& file :
         {UserLevelInfo::clInfoFilename(), UserLevelInfo::psInfoFilename(),
          UserLevelInfo::mdInfoFilename(), UserLevelInfo::instractInfoFilename()})
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(UserLevelInfo::LocalDataPath(),
              (m_assets.root() / "data").string() + "/UserLevelInfo/");
    const auto& count = store().countLevelInfo;
    ASSERT_EQ(count.size(), 12u);
    for (size_t k = 0; k < count.size(); ++k) {
        // Stored indexes count from 1 while list positions count from 0: positions 0 to 2 are
        // open, 3 to 11 locked.
        EXPECT_EQ(count[k].index, static_cast<int>(k + 1));
        EXPECT_EQ(count[k].isLock, k >= 3) << k;
        EXPECT_EQ(count[k].score, 0.0f);
    }
    // Fewer than three levels: all open. The text is the writer's exact format.
    EXPECT_EQ(ReadFile(UserLevelInfo::mdInfoFilename()),
              R"({"values":[{"index":1,"isLock":false,"score":0.0},)"
              R"({"index":2,"isLock":false,"score":0.0}]})");
}

TEST_F(UserLevelInfoTest, PassingRaisesTheScoreOpensTheNextLevelAndIsKeptAcrossRuns) {
    store().InitializeData();
    // The level argument is a list position, so 4 means the entry with index 5. That level is
    // still locked at this point, and its stars are accepted all the same.
    EXPECT_TRUE(store().LevelPassed(CourseType::CountNum, 4, 3));
    EXPECT_TRUE(store().LevelPassed(CourseType::CountNum, 4, 2));   // lower never lowers
    EXPECT_TRUE(store().LevelPassed(CourseType::CountNum, 11, 1));  // last: opens nothing
    const std::string plusBefore = ReadFile(UserLevelInfo::psInfoFilename());
    // Zero stars is not a pass: the call returns false and leaves both the file and the score in
    // memory as they were.
    EXPECT_FALSE(store().LevelPassed(CourseType::PlusSub, 0, 0));
    EXPECT_EQ(ReadFile(UserLevelInfo::psInfoFilename()), plusBefore);
    EXPECT_EQ(store().plusSubLevelInfo[0].score, 0.0f);

    // Emptying the list in memory makes sure that the values checked below come from the file.
    store().countLevelInfo.clear();
    store().InitializeData();  // a new run reads the files back
    const auto& count = store().countLevelInfo;
    ASSERT_EQ(count.size(), 12u);
    EXPECT_EQ(count[4].score, 3.0f);
    EXPECT_FALSE(count[5].isLock);
    // A pass opens just the one level after it: position 4 opened 5, and 6 stays locked.
    EXPECT_TRUE(count[6].isLock);
    EXPECT_EQ(count[11].score, 1.0f);
    // A course without a level list gives a null pointer, which callers must check for.
    EXPECT_EQ(store().GetLevelInfo(CourseType::Time), nullptr);
}

// FromJson accepts any key order, spacing and extra keys. A missing isLock reads as false and a
// missing score as 0.
TEST_F(UserLevelInfoTest, ReadsAnyJsonOfTheFileShape) {
    auto list = UserLevelInfo::FromJson(R"({ "values": [ {"score": 2, "index": 1, "isLock": false},
                                                       {"index": 2} ], "extra": 1 })");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (std::vector<Entry>{{1, false, 2.0f}, {2, false, 0.0f}}));
    // The strict reader refuses a text whose shape is wrong or whose end is missing. Saving the
    // whole entries of a torn file is left to InitializeData.
    EXPECT_FALSE(UserLevelInfo::FromJson(R"({"values": 3})").has_value());
    EXPECT_FALSE(UserLevelInfo::FromJson(R"([{"index": 1}])").has_value());
    EXPECT_FALSE(UserLevelInfo::FromJson(R"({"values":[{"index":1,"isLo)").has_value());
    // Stars beyond 0 … 3 are no stars.
    auto odd = UserLevelInfo::FromJson(
        R"({"values":[{"score":-1},{"score":7},{"score":1e300},{"score":"3"},{"score":2.5}]})");
    // A bad score costs only itself: all five entries remain, and 2.5 is kept because fractions
    // within the range are allowed.
    ASSERT_TRUE(odd.has_value());
    std::vector<float> scores;
    for (const Entry& e : *odd)
        scores.push_back(e.score);
    EXPECT_EQ(scores, (std::vector<float>{0, 0, 0, 0, 2.5f}));
}

// Covers the case where file and backup are both torn, so the progress has to come from the
// entries that are still complete.
TEST_F(UserLevelInfoTest, ACutShortFileKeepsItsWholeLevelsAndIsSetAsideNotOverwritten) {
    store().InitializeData();
    // Gives the first four levels 3, 2, 3 and 2 stars, so neighbouring entries can't be mistaken
    // for each other.
    for (int level = 0; level < 4; ++level)
        store().LevelPassed(CourseType::CountNum, level, 3 - level % 2);
    const std::string file = UserLevelInfo::clInfoFilename();
    const std::string whole = ReadFile(file);
    // Cut inside the fifth entry, in the file and in its good copy (a full disk).
    const std::size_t cut = whole.find("{\"index\":5") + 12;
    // The offset 12 covers the ten characters of {"index":5 and the two after them, so the text
    // ends inside the fifth entry. The backup is cut three characters earlier and ends just before
    // the 5, which leaves it unreadable too.
    const std::string torn = whole.substr(0, cut);
    std::ofstream(file, std::ios::trunc) << torn;
    std::ofstream(file + ".bak", std::ios::trunc) << torn.substr(0, cut - 3);
    {
        engine::LogCapture log;
        store().InitializeData();
        EXPECT_EQ(log.Count("is cut short; its first 4 levels are kept", engine::LogLevel::Warning),
                  1)
            << log.Text();
    }
    const auto& count = store().countLevelInfo;
    ASSERT_EQ(count.size(), 12u);
    // Four entries survive from the torn text; the other eight are filled in from the table's
    // length of 12.
    EXPECT_EQ(count[0], (Entry{1, false, 3.0f}));
    EXPECT_EQ(count[3], (Entry{4, false, 2.0f}));
    EXPECT_EQ(count[4], (Entry{5, false, 0.0f}));  // opened by the fourth's stars
    EXPECT_TRUE(count[5].isLock);
    // What is written back reads whole; the torn text is kept beside it.
    EXPECT_EQ(UserLevelInfo::FromJson(ReadFile(file)), count);
    EXPECT_EQ(UserLevelInfo::FromJson(ReadFile(file + ".bak")), count);
    EXPECT_EQ(ReadFile(file + ".damaged"), torn);

    // Garbage without a good copy: fresh progress, the garbage kept aside.
    std::ofstream(file, std::ios::trunc) << "\x01\x02 not progress {]";
    // With the backup in place the store would restore from it, and the path to fresh progress
    // would not be reached.
    fs::remove(file + ".bak");
    store().InitializeData();
    EXPECT_EQ(store().countLevelInfo[0].score, 0.0f);
    EXPECT_TRUE(UserLevelInfo::FromJson(ReadFile(file)).has_value());
    // The set-aside file holds the latest damaged text; the torn text from the first half of the
    // test has been replaced.
    EXPECT_EQ(ReadFile(file + ".damaged"), "\x01\x02 not progress {]");
}

// A changed table length must not cost progress: a short list is extended, a long one is cut to
// the table.
TEST_F(UserLevelInfoTest, AStoredListOfAnotherLengthKeepsItsEntriesAndFitsTheTable) {
    store().InitializeData();
    // Five levels stored, the fifth passed: levels 6 to 12 are new, 6 opens after 5.
    UserLevelInfo::SaveData2File(
        UserLevelInfo::clInfoFilename(),
        UserLevelInfo::ToJson(
            {{1, false, 3}, {2, false, 2}, {3, false, 1}, {4, false, 1}, {5, false, 2}}));
    // Seven stored for a table of five: the two extra entries go.
    UserLevelInfo::SaveData2File(UserLevelInfo::psInfoFilename(),
                                 UserLevelInfo::ToJson({{1, false, 1},
                                                        {2, false, 0},
                                                        {3, false, 0},
                                                        {4, true, 0},
                                                        {5, true, 0},
                                                        {6, true, 0},
                                                        {7, true, 0}}));
    // Fitting happens while loading. Entry 6 is new but opens because entry 5 has stars, and entry
    // 7 stays locked because entry 6 has none.
    store().InitializeData();
    const auto& count = store().countLevelInfo;
    ASSERT_EQ(count.size(), 12u);
    EXPECT_EQ(count[4], (Entry{5, false, 2.0f}));
    EXPECT_EQ(count[5], (Entry{6, false, 0.0f}));
    EXPECT_EQ(count[6], (Entry{7, true, 0.0f}));
    EXPECT_EQ(store().plusSubLevelInfo.size(), 5u);
    EXPECT_EQ(store().plusSubLevelInfo[0].score, 1.0f);
    // The fitted lists were written back.
    EXPECT_EQ(UserLevelInfo::FromJson(ReadFile(UserLevelInfo::psInfoFilename()))->size(), 5u);
}

TEST_F(UserLevelInfoTest, ADamagedFileFallsBackToItsGoodCopyThenToFreshProgress) {
    store().InitializeData();
    store().LevelPassed(CourseType::CountNum, 2, 2);
    const std::string file = UserLevelInfo::clInfoFilename();
    const std::string whole = ReadFile(file);
    // Only the main file is damaged here, so the backup is still whole.
    fs::resize_file(file, whole.size() / 2);  // a torn write from an older version
    {
        engine::LogCapture log;
        store().InitializeData();
        // A recovery without loss is logged as a warning, while the fresh start further down is
        // logged as an error.
        EXPECT_EQ(log.Count("restored from its last good copy", engine::LogLevel::Warning), 1);
    }
    EXPECT_EQ(store().countLevelInfo[2].score, 2.0f);
    EXPECT_EQ(ReadFile(file), whole) << "the file is repaired from the good copy";

    // Now neither file holds a single whole entry, which leaves only a fresh start at the table's
    // full length.
    std::ofstream(file) << "not json";
    std::ofstream(file + ".bak") << "";
    engine::LogCapture log;
    store().InitializeData();
    EXPECT_EQ(log.Count("starting fresh progress", engine::LogLevel::Error), 1);
    EXPECT_EQ(store().countLevelInfo.size(), 12u);
    EXPECT_EQ(store().countLevelInfo[2].score, 0.0f);
    EXPECT_TRUE(UserLevelInfo::FromJson(ReadFile(file)).has_value());
}

TEST_F(UserLevelInfoTest, AMissingLevelTableLeavesTheStoredProgressAlone) {
    store().InitializeData();
    store().LevelPassed(CourseType::MulDiv, 1, 3);
    const std::string before = ReadFile(UserLevelInfo::mdInfoFilename());
    fs::remove(m_assets.root() / "ConfigData/MultiplyDivision.json");
    MyDataManager::instance().InitializeData();
    store().InitializeData();
    EXPECT_EQ(ReadFile(UserLevelInfo::mdInfoFilename()), before);
    EXPECT_EQ(store().mulDivLevelInfo.size(), 2u);
}

TEST_F(UserLevelInfoTest, LastOpenedLevelIsKeptPerCourseAndAbsentMeansTheFirst) {
    engine::PlayerPrefs::Close();  // reopen in this test's data folder
    EXPECT_EQ(UserLevelInfo::GetLastOpenedLevel(CourseType::PlusSub), 0);
    UserLevelInfo::SetLastOpenedLevel(CourseType::PlusSub, 4);
    UserLevelInfo::SetLastOpenedLevel(CourseType::Time, 9);  // no level map: ignored
    EXPECT_EQ(UserLevelInfo::GetLastOpenedLevel(CourseType::PlusSub), 4);
    // The default of -1 tells a missing key from a stored 0. It also shows that the value really
    // lies under this key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlusSubtractLevelKey", -1), 4);
    EXPECT_EQ(UserLevelInfo::GetLastOpenedLevel(CourseType::CountNum), 0);
    EXPECT_EQ(UserLevelInfo::GetLastOpenedLevel(CourseType::Time), 0);
    // The key's spelling differs from the course's name. It is the name under which values are
    // stored, so changing it would lose them.
    EXPECT_EQ(UserLevelInfo::LevelKeyFor(CourseType::Interest), "InstractLevelKey");
    // Closes the preferences while this test's folder still exists, so a later test doesn't keep
    // using them.
    engine::PlayerPrefs::Close();
}

// A child process saves two versions in a loop and is killed at random moments; every
// kill must leave a whole file, the old version or the new one.
TEST_F(UserLevelInfoTest, AKillDuringASaveLeavesTheOldOrTheNewFileNeverATornOne) {
    // The two lists differ in every entry, so a mixture of them can't equal either text. Their 400
    // entries make a save long enough to be interrupted.
    std::vector<Entry> a(400, Entry{1, false, 1});
    std::vector<Entry> b(400, Entry{2, true, 3});
    const std::string textA = UserLevelInfo::ToJson(a);
    const std::string textB = UserLevelInfo::ToJson(b);
    const std::string file = UserLevelInfo::clInfoFilename();
    // A whole file exists before the first child starts, so even a kill before its first save
    // leaves something valid to read.
    ASSERT_TRUE(UserLevelInfo::SaveData2File(file, textA));
    int changes = 0;
    std::string last = textA;
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        // A failed fork returns -1, and kill with -1 would signal every process this user may
        // signal, so the test must stop here.
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it can't run on into the parent's checks; it ends
        // only by the signal.
        if (child == 0) {
            for (int i = 0;; ++i)
                UserLevelInfo::SaveData2File(file, i % 2 ? textA : textB);
        }
        // The delay grows from 5 to 82 ms over the twelve rounds, which moves the kill to
        // different points of the saving loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it is gone before the file is read, and leaves no
        // zombie process behind.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = ReadFile(file);
        ASSERT_TRUE(now == textA || now == textB) << "torn file of " << now.size() << " bytes";
        // Counts the rounds that ended on another version than the round before. Without one such
        // change the test would also pass if no save had ever completed.
        changes += now != last;
        last = now;
    }
    EXPECT_GT(changes, 0) << "the child never completed a save";
}

}  // namespace
}  // namespace cardmath
