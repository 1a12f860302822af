/*
 * Checks where the application keeps its files and where it looks for its assets. The data folder
 * comes from an installed DataFolders object, with a temporary folder as the fallback, while the
 * asset roots come from defaults that an environment variable can replace. These settings are
 * shared by the whole process, so the tests install what they need and then put it back. Trouble
 * is expected in the log, not as a failure.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/DataFolders.h"
#include "engine/LogCapture.h"
#include "engine/ResourceRoots.h"
#include "harness/EnvVar.h"

using namespace engine;
using harness::EnvVar;
namespace fs = std::filesystem;

namespace {

// Returns a path that does not exist yet. The process id keeps test runs going on at the same time
// apart, and anything left under the same name is removed first.
fs::path FreshDir(const std::string& name) {
    const auto dir =
        fs::temp_directory_path() / ("cardmath-app-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// A data folder the test names outright.
class NamedDataFolder : public DataFolders {
public:
    explicit NamedDataFolder(fs::path path) : m_path(std::move(path)) {}
    std::string Persistent() const override { return m_path.string(); }

private:
    fs::path m_path;
};

}  // namespace

TEST(Application, UncreatableDataFolderIsLoggedNotFatal) {
    const auto base = FreshDir("blocked");
    fs::create_directories(base);
    { std::ofstream(base / "file") << "x"; }
    // A regular file stands where a parent folder is needed, so creating the folder must fail. The
    // path is still returned, with one error logged.
    DataFolders::Install(std::make_unique<NamedDataFolder>(base / "file/sub"));
    LogCapture capture;
    EXPECT_EQ(Application::persistentDataPath(), (base / "file/sub").string());
    EXPECT_EQ(capture.Count("cannot create data folder", LogLevel::Error), 1) << capture.Text();
    // Takes the test's folder out again, so later tests do not inherit a path that cannot be
    // created.
    DataFolders::Install(nullptr);
    fs::remove_all(base);
}

TEST(Application, WithoutPlatformFoldersTheFilesGoToATemporaryFolderAndItIsSaid) {
    DataFolders::Install(nullptr);
    LogCapture capture;
    const fs::path path = Application::persistentDataPath();
    EXPECT_EQ(path.parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(fs::is_directory(path));
    // Asking again gives the same folder, and all the calls here together log only one warning.
    EXPECT_EQ(Application::persistentDataPath(), path.string());
    EXPECT_EQ(Application::temporaryCachePath(), (path / "cache").string());
    EXPECT_EQ(capture.Count("No data folder installed", LogLevel::Warning), 1) << capture.Text();
    fs::remove_all(path);
}

TEST(Application, OpenUrlWithoutPlatformIsLogged) {
    LogCapture capture;
    Application::OpenURL("https://example.invalid/page");
    EXPECT_TRUE(capture.Contains("example.invalid/page"));
}

TEST(ResourceRoots, DefaultsAreSourceThenGeneratedUnlessEnvironmentOverrides) {
    {
        // A null value stands for the variable not being set. The braces end this setting before
        // the next one is made.
        EnvVar assets("CARDMATH_ASSETS", nullptr);
        const auto roots = ResourceRoots::Defaults();
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[0].filename(), "assets");
        EXPECT_EQ(roots[1].parent_path().filename(), "build");
    }
    // The value is split at the colons and empty pieces are dropped, which leaves two roots out of
    // /a::/b/c:.
    EnvVar assets("CARDMATH_ASSETS", "/a::/b/c:");
    const auto roots = ResourceRoots::Defaults();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], "/a");
    EXPECT_EQ(roots[1], "/b/c");
    ResourceRoots::Set({"/x"});
    EXPECT_EQ(ResourceRoots::Get().size(), 1u);
    // Reset discards the roots that were set, and Get goes back to those from the environment.
    ResourceRoots::Reset();
    EXPECT_EQ(ResourceRoots::Get(), roots);
    ResourceRoots::Reset();
}
