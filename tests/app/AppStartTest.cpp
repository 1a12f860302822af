// The real app binary, started headless on a copy of the content with one table broken and
// one missing: it must start, run its frames, say which tables it could not read, and still
// create the child's progress files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AppProcess.h"

namespace fs = std::filesystem;

namespace {

using cardmath::test::RunApp;
using cardmath::test::RunResult;

TEST(AppStart, StartsWithABrokenAndAMissingTable) {
    const fs::path dir =
        fs::temp_directory_path() / ("cardmath-appstart-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(CARDMATH_SOURCE_ASSETS) / "ConfigData", assets / "ConfigData",
             fs::copy_options::recursive);
    std::ofstream(assets / "ConfigData/PlusSubtract.json") << "[{\"index\": 1,";
    fs::remove(assets / "ConfigData/UnitsAndAudios.json");

    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CARDMATH_ASSETS='" +
                            assets.string() + "' CARDMATH_DATA_DIR='" + (dir / "data").string() +
                            "'";
    const RunResult run = RunApp(env, "--headless --frames 5");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ConfigData/PlusSubtract"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ConfigData/UnitsAndAudios"), std::string::npos) << run.output;
    // The tables that did load still gave the counting course its progress file.
    EXPECT_TRUE(fs::exists(dir / "data/UserLevelInfo/countLevelInfo.json")) << run.output;
    fs::remove_all(dir);
}

}  // namespace
