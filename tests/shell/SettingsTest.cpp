/*
 * Pins the starting values of the process-wide settings, the exact text of their keys, and the
 * paths derived from the data folder. The settings outlive a single test, so the tests that read
 * them reset them first, and the one that changes the host resets again at its end. The path test
 * instead sets up a Harness and builds its expectations from that harness's data folder.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalPath.h"
#include "shell/GlobalValue.h"
#include "shell/StaticPath.h"

using namespace cardmath;

TEST(GameInfoSet, InitialValuesBeforeTheStartScreen) {
    GameInfoSet::ResetToDefaults();
    EXPECT_TRUE(GameInfoSet::isShuPing);
    EXPECT_FALSE(GameInfoSet::isLoginSuccess);
    EXPECT_FALSE(GameInfoSet::isJiaoZhun);
    EXPECT_TRUE(GameInfoSet::isNetworkOk);
    EXPECT_EQ(GameInfoSet::myLanguage, MyLanguage::hy);
    // Checks the number behind the enumerator, so putting another language ahead of it in the enum
    // fails here.
    EXPECT_EQ(static_cast<int>(MyLanguage::zh), 0);
    EXPECT_EQ(GameInfoSet::homeworkMode, -1);
    EXPECT_EQ(GameInfoSet::gameTimeSheDing, 1800.0f);
    EXPECT_EQ(GameInfoSet::isAgreeKey, "Agree");
    EXPECT_EQ(GameInfoSet::InstractLevelKey, "InstractLevelKey");
    // Paired by position with the expected texts below: a new key needs an entry at the same place
    // in both lists, because the loop takes its length from the second one alone.
    const std::string recordKeys[] = {GameInfoSet::achievementRate,
                                      GameInfoSet::startTime,
                                      GameInfoSet::learningTime,
                                      GameInfoSet::passorNot,
                                      GameInfoSet::passingCriteria,
                                      GameInfoSet::subjectIndex,
                                      GameInfoSet::question,
                                      GameInfoSet::studentAnswer,
                                      GameInfoSet::correctAnswer,
                                      GameInfoSet::appName,
                                      GameInfoSet::mode,
                                      GameInfoSet::level,
                                      GameInfoSet::items,
                                      GameInfoSet::result,
                                      GameInfoSet::content,
                                      GameInfoSet::detail,
                                      GameInfoSet::homeWork};
    // The comparison is case-sensitive, and the spellings follow no single pattern: "content" and
    // "detail" are lower case while "Items" and "Result" are not.
    const std::string expected[] = {"Achievement Rate",
                                    "Start Time",
                                    "Learning Time",
                                    "PassOrNot",
                                    "Passing Criteria",
                                    "Id",
                                    "Question",
                                    "Student Answer",
                                    "Correct Answer",
                                    "APPName",
                                    "Mode",
                                    "Level",
                                    "Items",
                                    "Result",
                                    "content",
                                    "detail",
                                    "Homework"};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(recordKeys[i], expected[i]);
    // The calendar day is taken once, on first use.
    const auto first = GameInfoSet::currentDateTime();
    // A fresh clock reading on each call would make the two values differ.
    EXPECT_EQ(GameInfoSet::currentDateTime(), first);
    // The value is a moment, not midnight of its day: at 15:00 a time cut down to the day would be
    // 900 minutes old and fail.
    EXPECT_LE(std::chrono::system_clock::now() - first, std::chrono::minutes(1));
}

TEST(GlobalValue, ConstantsAndTheDownloadPage) {
    GlobalValue::ResetToDefaults();
    EXPECT_EQ(GlobalValue::PanelCount, 17);
    EXPECT_FALSE(GlobalValue::biOS);
    EXPECT_TRUE(GlobalValue::bShowTip);
    EXPECT_EQ(GlobalValue::currentLang, "EN");
    EXPECT_EQ(GlobalValue::kcurret_orientation, "P");
    // Checked joined, so the slash between folder and panel name must come from exactly one of the
    // two constants.
    EXPECT_EQ(GlobalValue::PanelFolder + GlobalValue::LoginPanel, "UI/Panels/LoginPanel");
    EXPECT_TRUE(GlobalValue::PlanId.empty());
    GlobalValue::set_infoHost("");
    EXPECT_EQ(GlobalValue::infoUrl(), "");
    // The host is given without a closing slash, since the appended path begins with one.
    GlobalValue::set_infoHost("https://publisher.example");
    EXPECT_EQ(GlobalValue::infoUrl(), "https://publisher.example/page/?pid=quillet_dw");
    // Keeps the example host from reaching tests that run later in the same process.
    GlobalValue::ResetToDefaults();
}

TEST(GlobalPath, PathsFollowTheDataFolders) {
    // Stays alive for the whole test, as the paths below are expected under its data folder.
    harness::Harness h;
    const std::string data = h.dataDir();
    EXPECT_EQ(GlobalPath::LocalAssetPath(), data + "/DUZuzedEdeveData/");
    EXPECT_EQ(GlobalPath::DownloadTempPath(), data + "/DUZuzedEdeveData/DownloadTemp/");
    EXPECT_EQ(GlobalPath::RuntimeTempPath(), data + "/DUZuzedEdeveData/RuntimeTemp/");
    EXPECT_EQ(GlobalPath::LocalAssetVersionFilePath(),
              data + "/DUZuzedEdeveData/LocalAssetVersion.txt");
    EXPECT_EQ(GlobalPath::LocalAssetTestPath, "/sdcard/DUZuzedEdeveData/");
    EXPECT_EQ(GlobalPath::WWWPrefix, "file://");
    // rfind with position 0 tries only the start of the text, so this is a prefix check.
    EXPECT_EQ(GlobalPath::PathURL().rfind("jar:file://", 0), 0u);
    // "!/assets/" has nine characters. Only the two ends of the address are compared; the part
    // between them is left open.
    EXPECT_EQ(GlobalPath::PathURL().substr(GlobalPath::PathURL().size() - 9), "!/assets/");
    EXPECT_EQ(StaticPath::LocalAssetPath(), data + "/CommonAnimals/");
    // No slash is added: a data folder /x/data gives /x/dataTemp beside it, whereas the path above
    // lies inside it.
    EXPECT_EQ(StaticPath::TempAssetPath(), data + "Temp");
}
