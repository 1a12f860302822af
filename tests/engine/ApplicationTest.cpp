#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "engine/ResourceRoots.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets or clears an environment variable for one test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

fs::path FreshDir(const std::string& name) {
    const auto dir =
        fs::temp_directory_path() / ("cardmath-app-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}
}  // namespace

TEST(Application, PersistentDataPathFollowsEnvironmentAndIsCreated) {
    const auto base = FreshDir("data");
    {
        EnvVar data("CARDMATH_DATA_DIR", (base / "explicit/").c_str());
        EXPECT_EQ(Application::persistentDataPath(), (base / "explicit").string());
        EXPECT_TRUE(fs::is_directory(base / "explicit"));
    }
    {
        EnvVar data("CARDMATH_DATA_DIR", nullptr);
        EnvVar xdg("XDG_DATA_HOME", (base / "xdg").c_str());
        EXPECT_EQ(Application::persistentDataPath(), (base / "xdg/cardmath").string());
        EXPECT_TRUE(fs::is_directory(base / "xdg/cardmath"));
    }
    {
        EnvVar data("CARDMATH_DATA_DIR", nullptr);
        EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
        EnvVar home("HOME", (base / "home").c_str());
        EXPECT_EQ(Application::persistentDataPath(),
                  (base / "home/.local/share/cardmath").string());
    }
    fs::remove_all(base);
}

TEST(Application, UncreatableDataFolderIsLoggedNotFatal) {
    const auto base = FreshDir("blocked");
    fs::create_directories(base);
    { std::ofstream(base / "file") << "x"; }
    EnvVar data("CARDMATH_DATA_DIR", (base / "file/sub").c_str());
    LogCapture capture;
    EXPECT_EQ(Application::persistentDataPath(), (base / "file/sub").string());
    EXPECT_EQ(capture.Count("cannot create data folder", LogLevel::Error), 1) << capture.Text();
    fs::remove_all(base);
}

TEST(Application, OpenUrlWithoutPlatformIsLogged) {
    LogCapture capture;
    Application::OpenURL("https://example.invalid/page");
    EXPECT_TRUE(capture.Contains("example.invalid/page"));
}

TEST(ResourceRoots, DefaultsAreSourceThenGeneratedUnlessEnvironmentOverrides) {
    {
        EnvVar assets("CARDMATH_ASSETS", nullptr);
        const auto roots = ResourceRoots::Defaults();
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[0].filename(), "assets");
        EXPECT_EQ(roots[1].parent_path().filename(), "build");
    }
    EnvVar assets("CARDMATH_ASSETS", "/a::/b/c:");
    const auto roots = ResourceRoots::Defaults();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], "/a");
    EXPECT_EQ(roots[1], "/b/c");
    ResourceRoots::Set({"/x"});
    EXPECT_EQ(ResourceRoots::Get().size(), 1u);
    ResourceRoots::Reset();
    EXPECT_EQ(ResourceRoots::Get(), roots);
    ResourceRoots::Reset();
}
