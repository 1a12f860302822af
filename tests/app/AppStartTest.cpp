// The real app binary, started headless on a copy of the content with one table broken and
// one missing: it must start, run its frames, say which tables it could not read, and still
// create the child's progress files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunApp(const std::string& env, const std::string& args) {
    const std::string command = env + " '" CARDMATH_APP_BINARY "' " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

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
