// The executable's command line: settings from every source, clear errors.
#include "support/ServerProcess.h"
#include "support/TestServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace cardmath::server::test {
namespace {

// What a finished run of the executable left behind. A status of -1 means it did not exit by
// itself, for example because a signal ended it.
struct Outcome {
    int status;
    std::string output;  // standard output and error together
};

// Runs the executable through the shell in a new directory, so a relative database name such as
// sqlite:s.db lands there and not in the build tree. The shell splits the arguments at blanks.
Outcome RunServer(const std::string& arguments, const std::string& input = "") {
    TempDir dir;
    const std::string inputFile = dir.path() + "/stdin";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the shell opens it.
    std::ofstream(inputFile) << input;
    const std::string command = "cd " + dir.path() + " && " + CARDMATH_SERVER_EXE + " " +
                                arguments + " <" + inputFile + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the program cannot block on a full pipe
    // while it is being waited for. Lines longer than the buffer arrive in pieces and are joined
    // again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLineTest, ClearErrorsForBadInvocations) {
    // Status 0 is for help, 2 for a command line or settings that cannot be used, and 1 for a
    // valid command that fails while running, here on a database in a directory that does not
    // exist.
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"--help", 0, "admin commands"},
        {"serve", 2, "application_key: 32 lowercase hexadecimal characters are required"},
        {"--port=99999 serve", 2, "setting port: '99999' is not a whole number"},
        {"--colour=blue", 2, "unknown setting 'colour'"},
        {"--port", 2, "needs =VALUE"},
        {"launch", 2, "unknown command 'launch'"},
        {"--config=/nonexistent/x.conf serve", 2, "cannot read config file"},
        {"--database=sqlite:x.db admin frob", 2, "unknown admin command 'frob'"},
        {"--database=sqlite:/nonexistent/dir/x.db admin list-records a", 1, "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto outcome = RunServer(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
}

TEST(CommandLineTest, AdminCommandsShareTheDatabaseThroughSettings) {
    TempDir dir;
    const std::string config = dir.path() + "/server.conf";
    // The low memory setting keeps the password hashes of the two accounts cheap.
    std::ofstream(config) << "database = sqlite:" << dir.path() << "/s.db\n"
                          << "argon2_memory_kib = 64\n";
    const std::string options = "--config=" + config + " ";
    // Every call is a new process in its own directory, so only the database named in the config
    // file links them. Student 2 after teacher 1 shows that the first account was kept. Comparing
    // the whole output also shows that nothing went to standard error.
    EXPECT_EQ(RunServer(options + "admin create-teacher kim", "pw\n").output, "teacher 1\n");
    EXPECT_EQ(RunServer(options + "admin create-student kim minsu", "pw\n").output, "student 2\n");
    EXPECT_EQ(RunServer(options + "admin assign-homework minsu 2021-04-16 38 5").output,
              "plan 1\n");
    const auto list = RunServer(options + "admin list-homework minsu");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("1\t2021-04-16\t38\t5\tNOSTART"), std::string::npos) << list.output;
}

TEST(CommandLineTest, PortInUseIsAnError) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one when binding, and getsockname tells which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));
    // No command follows the settings, and the program then serves. The test's own socket must
    // stay open until this returns, or the port would be free.
    const auto outcome = RunServer(std::string("--application_key=") + kTestKey +
                                   " --database=sqlite:s.db --port=" + port);
    close(fd);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("cannot listen on 127.0.0.1:" + port), std::string::npos)
        << outcome.output;
}

TEST(CommandLineTest, StopsCleanlyOnSigterm) {
    TempDir dir;
    const std::string log = dir.path() + "/server.log";
    ServerProcess server(CARDMATH_SERVER_EXE, "sqlite:" + dir.path() + "/s.db", log);
    // The result is a raw wait status, to be taken apart with the W macros: it separates an exit
    // with code 0 from a death by the signal itself.
    const int status = server.Signal(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_NE(text.str().find("info stopping"), std::string::npos) << text.str();
}

// The database, its journal files and the log hold children's records.
TEST(CommandLineTest, FilesAreOwnerOnlyAndOpenOnesAreReported) {
    TempDir dir;
    const std::string db = dir.path() + "/s.db";
    const std::string log = dir.path() + "/server.log";
    // Gives the permission bits alone, without the file type, or -1 for a missing file, so a file
    // that was never created fails the comparison with 0600.
    auto mode = [](const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
    };
    {
        // The -wal and -shm files are there while SQLite has the database open in WAL mode, so the
        // modes are read while the server runs. The scope ends this server before the second one
        // starts on the same files.
        ServerProcess server(CARDMATH_SERVER_EXE, "sqlite:" + db, log);
        for (const std::string& path : {db, db + "-wal", db + "-shm", log}) {
            EXPECT_EQ(mode(path), 0600) << path;
        }
    }
    // 0644 lets the group and others read the database, which the next start has to report.
    chmod(db.c_str(), 0644);
    ServerProcess server(CARDMATH_SERVER_EXE, "sqlite:" + db, log);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_NE(text.str().find("warn file " + db + " can be read by other users"), std::string::npos)
        << text.str();
    // The log still has the 0600 of the first run, so the warning must name the database alone.
    EXPECT_EQ(text.str().find(log + " can be read"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace cardmath::server::test
