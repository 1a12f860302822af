#pragma once

#include "Settings.h"
#include "TempDir.h"
#include "WireClient.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace cardmath::server {
class ApiServer;
class Log;
class Storage;
}  // namespace cardmath::server

namespace cardmath::server::test {

// Milliseconds since the epoch on this machine's clock.
std::int64_t WallClockMs();

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend backend);
// Names the backend in test output.
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << BackendName(backend);
}

// A database address for a test: a new SQLite file in `dir`, or a new database in the
// shared PostgreSQL test cluster.
std::string NewDatabase(Backend backend, const TempDir& dir);

// The key the tests share with their server.
inline constexpr const char* kTestKey = "5f4dcc3b5aa765d61d8327deb882cf99";

// The real server, in this process, on a free loopback port, with a clock the test can
// move forward and its log in a file.
class TestServer {
public:
    explicit TestServer(const std::string& database, const Settings& overrides = Defaults());
    ~TestServer();

    // Settings tuned for quick tests (cheap Argon2, a known key, port 0).
    static Settings Defaults();

    int port() const { return m_port; }
    Storage& storage() { return *m_storage; }
    const Settings& settings() const { return m_settings; }
    std::string ReadLog() const;
    // The log once it holds `line`: a request's line is written after its reply is sent, so a
    // test that reads the log right after a reply could otherwise miss it. Gives up after 5 s.
    std::string ReadLogWith(const std::string& line) const;

    // Milliseconds: real time plus what the test has skipped.
    std::int64_t NowMs() const;
    void Advance(std::int64_t seconds) { m_skippedMs += seconds * 1000; }

    // A client with this server's key and clock.
    WireClient Client(const std::string& deviceId = "device-1");

    // Creates a teacher as the admin command does; returns the account id.
    std::int64_t AddTeacher(const std::string& name, const std::string& password);
    // Creates a student (and its teacher when needed) as the admin command does.
    std::int64_t AddStudent(const std::string& name, const std::string& password,
                            const std::string& teacher = "teacher");

private:
    TempDir m_dir;
    Settings m_settings;
    std::atomic<std::int64_t> m_skippedMs{0};
    std::unique_ptr<Log> m_log;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<ApiServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace cardmath::server::test
