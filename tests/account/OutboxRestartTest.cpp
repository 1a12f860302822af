// The outbox across a killed app process: ten levels finished while the server is down,
// the app killed, the server started, the app started again.
#include "Storage.h"
#include "support/TempDir.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

// Stays outside the namespaces: declared inside one it would name another variable, not the C
// library's environment.
extern char** environ;

namespace cardmath::account::test {
namespace {

// The app stand-in as a child process with the given data folder; its standard output is
// readable through `out`.
struct Child {
    // Above zero while there is a process to kill and reap. The destructor tests this because kill
    // with -1 would signal many other processes.
    pid_t pid = -1;
    int out = -1;

    Child(const std::string& dataDir, std::vector<std::string> args) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> env = {"CARDMATH_DATA_DIR=" + dataDir};
        // An inherited CARDMATH_DATA_DIR is left out, so the child finds the folder given here.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("CARDMATH_DATA_DIR=", 0) != 0)
                env.push_back(*e);
        // The pointers go into the strings of env, so env must be complete by now; args likewise
        // gets its program name before argv is built.
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        args.insert(args.begin(), CARDMATH_OUTBOX_APP);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(
            posix_spawn(&pid, CARDMATH_OUTBOX_APP, &actions, nullptr, argv.data(), envp.data()), 0);
        // The parent's copy of the write end is closed next; while it stayed open, read would not
        // report the end of the output once the child is gone.
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        out = pipeFds[0];
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(out);
    }
    // Reads lines until one equals `line`; false at the end of the output.
    bool WaitForLine(const std::string& line) {
        // Reading byte by byte takes nothing past the matched line from the pipe, so a later call
        // goes on from there. A last line without a newline is not compared.
        std::string buffer;
        char c;
        while (::read(out, &c, 1) == 1) {
            if (c != '\n') {
                buffer += c;
                continue;
            }
            if (buffer == line)
                return true;
            buffer.clear();
        }
        return false;
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The process is reaped, so the destructor must not signal a number the system may have
        // given to another.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(OutboxRestartTest, TenRecordsSurviveAKilledAppAndArriveOnceInOrder) {
    server::test::TempDir dir;
    // A file database, so the student still exists when the second server opens it.
    const std::string database = "sqlite:" + dir.path() + "/server.db";
    const std::string appData = dir.path() + "/app";
    auto server = std::make_unique<server::test::TestServer>(database);
    const auto student = server->AddStudent("minsu", "pw");
    ASSERT_EQ(Child(appData, {"login", std::to_string(server->port())}).Wait(), 0);

    const int deadPort = server->port();
    server.reset();
    {
        Child app(appData, {"submit", std::to_string(deadPort), "10"});
        // The ten records are reported as waiting before the kill, and SIGKILL leaves the app no
        // chance to save anything on its way out.
        ASSERT_TRUE(app.WaitForLine("waiting 10"));
        ::kill(app.pid, SIGKILL);
        EXPECT_EQ(app.Wait(), -1);
    }

    server = std::make_unique<server::test::TestServer>(database);
    // Nothing has arrived yet, so the records found later come from what the killed app left
    // behind.
    ASSERT_EQ(server->storage().PlayRecords(student, 0, 99999999999LL, 100).size(), 0u);
    Child again(appData, {"send", std::to_string(server->port())});
    EXPECT_TRUE(again.WaitForLine("waiting 0"));
    EXPECT_EQ(again.Wait(), 0);

    // The limit of 100 leaves room for duplicates to show up in the count.
    const auto records = server->storage().PlayRecords(student, 0, 99999999999LL, 100);
    ASSERT_EQ(records.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(records[i].stageNum, i + 1);
        EXPECT_EQ(records[i].startTime, 1618531200 + i * 100);
        EXPECT_EQ(records[i].endTime, 1618531260 + i * 100);
        if (i > 0) {
            EXPECT_GT(records[i].id, records[i - 1].id) << "sent oldest first";
        }
    }
}

}  // namespace
}  // namespace cardmath::account::test
