/*
 * Exercises the preference store through the static PlayerPrefs calls and through PrefsStore
 * objects opened on files of their own. Values must survive a process that ends without cleaning
 * up, a file that is already spoilt when opened, and a file spoilt while the store is open. Each
 * of these is proved by opening the file again, in another process or another store object,
 * because a value read from the store that wrote it could come from memory. Log captures check
 * that trouble is reported once and that no stored value appears in the text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "harness/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Runs fn in a child process that ends with _exit right after it: no destructors, no flush.
void InChildThenAbruptExit(const std::function<void()>& fn) {
    // The child is a copy of this process, so a failed expectation inside it would not reach the
    // parent's results. Its exit status is the one thing that reports back.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        fn();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}
}  // namespace

TEST(Prefs, TypedValuesAndDefaults) {
    harness::Harness h;
    PlayerPrefs::SetInt("Agree", 1);
    PlayerPrefs::SetFloat("JiBie", 0.75f);
    PlayerPrefs::SetString("kcurret_orientation", "P");
    EXPECT_EQ(PlayerPrefs::GetInt("Agree"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("JiBie"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("kcurret_orientation"), "P");
    // Missing or stored with another type: the default.
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    // "JiBie" holds the float 0.75, so the integer getter gives the caller's 7 and does not
    // convert.
    EXPECT_EQ(PlayerPrefs::GetInt("JiBie", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Agree", "none"), "none");
    PlayerPrefs::DeleteKey("Agree");
    EXPECT_FALSE(PlayerPrefs::HasKey("Agree"));
    // Quotes and semicolons are ordinary characters in a key: the whole text must find its value
    // again.
    PlayerPrefs::SetString("quote'; DROP TABLE prefs; --", "x");
    EXPECT_EQ(PlayerPrefs::GetString("quote'; DROP TABLE prefs; --"), "x");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("JiBie"));
    EXPECT_TRUE(fs::exists(h.dataDir() + "/prefs.db"));
}

TEST(Prefs, ValuesSetJustBeforeAnAbruptExitAreReadByTheNextProcess) {
    harness::Harness h;
    // Closing before the fork keeps parent and child from sharing one open store; the child's
    // first call opens the file itself.
    PlayerPrefs::Close();
    InChildThenAbruptExit([] {
        PlayerPrefs::SetInt("level", 12);
        PlayerPrefs::SetString("account", "user-7");
        PlayerPrefs::SetFloat("offset", -3.5f);
    });
    // The parent is the next process to open the file.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("account"), "user-7");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("offset"), -3.5f);
    // And a change made here is seen by a new child.
    PlayerPrefs::SetInt("level", 13);
    // This child starts with a copy of the parent's open store. Closing it first makes the read of
    // "level" go to the file, and exit code 3 fails the helper's check for 0.
    InChildThenAbruptExit([] {
        PlayerPrefs::Close();
        if (PlayerPrefs::GetInt("level") != 13)
            ::_exit(3);
    });
}

TEST(Prefs, CorruptOrUnreadableStoreIsLoggedAndRecreatedEmpty) {
    // The process id in the folder name keeps test processes that run at the same time apart.
    const auto dir = fs::temp_directory_path() / ("cardmath-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'z'); }},
        {"truncated",
         [](const fs::path& f) {
             {
                 // The inner braces close this store before its file is cut to 100 bytes.
                 PrefsStore store(f.string());
                 store.Set("k", 1);
             }
             fs::resize_file(f, 100);
         }},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    };
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.name) + ".db");
        c.spoil(file);
        // The capture starts after the spoiling, so lines logged while the truncated store was
        // being made are not counted.
        LogCapture capture;
        {
            PrefsStore store(file.string());
            EXPECT_EQ(capture.Count("unreadable or corrupt", LogLevel::Error), 1) << c.name << "\n"
                                                                                  << capture.Text();
            EXPECT_FALSE(store.HasKey("k")) << c.name;
            EXPECT_TRUE(store.isDurable()) << c.name;
            store.Set("after", std::string("fine"));
        }
        // The first store is gone by now, so "fine" has to come from the recreated file. The
        // spoilt one is kept beside it with ".corrupt" added to its name.
        PrefsStore reopened(file.string());
        EXPECT_EQ(std::get<std::string>(reopened.Get("after").value()), "fine") << c.name;
        EXPECT_TRUE(fs::exists(file.string() + ".corrupt")) << c.name;
    }
    fs::remove_all(dir);
}

TEST(Prefs, NoValueReachesTheLog) {
    harness::Harness h;
    const std::string secret = "pa55-word-value";
    LogCapture capture;
    PlayerPrefs::SetString("password", secret);
    // The file is broken behind the open store, and the Close makes the next SetString open it
    // afresh. That must log at least one line, otherwise the check for the value would pass on an
    // empty log.
    std::ofstream(h.dataDir() + "/prefs.db", std::ios::trunc) << "broken";
    PlayerPrefs::Close();
    PlayerPrefs::SetString("password", secret);
    EXPECT_GE(capture.lines().size(), 1u);
    EXPECT_EQ(capture.Count(secret), 0) << capture.Text();
}

TEST(Prefs, AFileSpoiltWhileOpenKeepsEveryValueHeld) {
    const auto dir = fs::temp_directory_path() / ("cardmath-spoilt-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto file = (dir / "prefs.db").string();
    LogCapture capture;
    {
        PrefsStore store(file);
        store.Set("level", 12);
        store.Set("account", std::string("user-7"));
        // Something overwrites the file's header under the open store: the next write fails.
        {
            // Opening for both reading and writing keeps the file's length, so just the first 100
            // bytes change. The stream's scope ends before the next Set, which flushes them to the
            // file.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f << std::string(100, 'z');
        }
        store.Set("stars", 3);
        EXPECT_EQ(capture.Count("unreadable or corrupt", LogLevel::Error), 1) << capture.Text();
        ASSERT_TRUE(store.Get("level"));
        EXPECT_EQ(std::get<int>(*store.Get("level")), 12);
    }
    // All three values must be on disk, among them "stars", whose own write met the spoilt header.
    // Holding them in memory alone would not pass here.
    PrefsStore reopened(file);
    ASSERT_TRUE(reopened.Get("level") && reopened.Get("account") && reopened.Get("stars"));
    EXPECT_EQ(std::get<int>(*reopened.Get("level")), 12);
    EXPECT_EQ(std::get<std::string>(*reopened.Get("account")), "user-7");
    EXPECT_EQ(std::get<int>(*reopened.Get("stars")), 3);
    fs::remove_all(dir);
}
