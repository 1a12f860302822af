// `cardmath --autoplay --headless` as a separate process: the scripted child goes from the
// first launch through the start screens, calibration, the menu and a level map, plays the
// level, comes back to the map, prints its one line and exits 0. A second run finds the
// choices and the stars of the first in its data folder and plays the next level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppProcess.h"

namespace fs = std::filesystem;

namespace {

using cardmath::test::RunApp;

std::vector<std::string> ScreensIn(const std::string& output) {
    std::vector<std::string> screens;
    const std::string mark = "cardmath: screen ";
    for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at)) {
        at += mark.size();
        screens.push_back(output.substr(at, output.find('\n', at) - at));
    }
    return screens;
}

TEST(AppJourney, TheScriptedChildWalksFromLaunchToTheMapAndASecondRunGoesOn) {
    const fs::path dir =
        fs::temp_directory_path() / ("cardmath-journey-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CARDMATH_DATA_DIR='" +
                            (dir / "data").string() + "'";

    const auto first = RunApp(env, "--autoplay --headless");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> journey = {"language",    "privacy notice", "orientation",
                                              "calibration", "MainMenu",       "LevelScene",
                                              "PlayScene",   "LevelScene"};
    EXPECT_EQ(ScreensIn(first.output), journey) << first.output;
    EXPECT_NE(first.output.find("\nlevel 1: 3 stars (6 right, 0 wrong)\n"), std::string::npos)
        << first.output;

    std::ifstream file(dir / "data/UserLevelInfo/plusSubLevelInfo.json");
    ASSERT_TRUE(file) << "the plus and minus progress was saved";
    const auto saved = nlohmann::json::parse(file);
    EXPECT_EQ(saved["values"][0]["score"], 3.0);
    EXPECT_EQ(saved["values"][1]["score"], 0.0);

    // Language and consent were stored; level 1 has its three stars, so level 2 is played.
    const auto second = RunApp(env, "--autoplay --headless");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> again(journey.begin() + 2, journey.end());
    EXPECT_EQ(ScreensIn(second.output), again) << second.output;
    EXPECT_NE(second.output.find("\nlevel 2: 3 stars (6 right, 0 wrong)\n"), std::string::npos)
        << second.output;
    fs::remove_all(dir);
}

TEST(AppJourney, ACourseOnTheCommandLineStillOpensItsPlaySceneOnly) {
    const fs::path dir =
        fs::temp_directory_path() / ("cardmath-journey-course-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CARDMATH_DATA_DIR='" +
                            (dir / "data").string() + "'";
    const auto run = RunApp(env, "--course plussub --level 3 --autoplay --headless", true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "level 3: 3 stars (5 right, 0 wrong)\n");
    fs::remove_all(dir);
}

}  // namespace
