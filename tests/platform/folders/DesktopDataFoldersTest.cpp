/*
 * Walks the choice of the data folder from the most specific setting to the last resort:
 * CARDMATH_DATA_DIR, then XDG_DATA_HOME, then HOME, then /tmp. Each block sets the variables for
 * its own step and asks again for the path.
 */
#include "platform/folders/DesktopDataFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/Application.h"
#include "harness/EnvVar.h"

namespace cardmath {
namespace {

namespace fs = std::filesystem;
using harness::EnvVar;

TEST(DesktopDataFolders, PersistentDataPathFollowsEnvironmentAndIsCreated) {
    // The process id keeps runs at the same time apart, and the removal clears what an earlier run
    // with the same id left.
    const auto base =
        fs::temp_directory_path() / ("cardmath-folders-" + std::to_string(::getpid()));
    fs::remove_all(base);
    engine::DataFolders::Install(std::make_unique<DesktopDataFolders>());
    {
        EnvVar data("CARDMATH_DATA_DIR", (base / "explicit/").c_str());
        // The trailing slash of the variable does not appear in the path.
        EXPECT_EQ(engine::Application::persistentDataPath(), (base / "explicit").string());
        EXPECT_TRUE(fs::is_directory(base / "explicit"));
    }
    {
        EnvVar data("CARDMATH_DATA_DIR", nullptr);
        EnvVar xdg("XDG_DATA_HOME", (base / "xdg").c_str());
        EXPECT_EQ(engine::Application::persistentDataPath(), (base / "xdg/cardmath").string());
        EXPECT_TRUE(fs::is_directory(base / "xdg/cardmath"));
    }
    {
        EnvVar data("CARDMATH_DATA_DIR", nullptr);
        // A relative XDG_DATA_HOME is passed over, so the path comes from HOME.
        EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
        EnvVar home("HOME", (base / "home").c_str());
        EXPECT_EQ(engine::Application::persistentDataPath(),
                  (base / "home/.local/share/cardmath").string());
    }
    {
        EnvVar data("CARDMATH_DATA_DIR", nullptr);
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", nullptr);
        EXPECT_EQ(DesktopDataFolders().Persistent(), "/tmp/.local/share/cardmath");
    }
    // Takes the test's folders out again, so they do not stay installed for later tests in this
    // process.
    engine::DataFolders::Install(nullptr);
    fs::remove_all(base);
}

}  // namespace
}  // namespace cardmath
