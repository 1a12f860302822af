/*
 * Runs the real server on a thread of the test process and creates accounts through the admin
 * command. The constructor opens the log and the storage, binds a port and returns once the server
 * is running; the destructor stops it and joins the thread. The server and the clients from Client
 * both read NowMs, so moving the clock forward affects both sides alike. AddTeacher and AddStudent
 * work on the same Storage object as the running server.
 */
#include "TestServer.h"

#include "AdminCommand.h"
#include "ApiServer.h"
#include "Log.h"
#include "PgCluster.h"
#include "Storage.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace cardmath::server::test {

std::string BackendName(Backend backend) {
    return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

std::string NewDatabase(Backend backend, const TempDir& dir) {
    if (backend == Backend::Sqlite) {
        return "sqlite:" + dir.path() + "/server.db";
    }
    return PgCluster::NewDatabase();
}

Settings TestServer::Defaults() {
    Settings settings;
    settings.port = 0;
    settings.applicationKey = kTestKey;
    settings.argon2MemoryKib = 64;
    settings.argon2Iterations = 1;
    settings.threads = 8;
    // More than one, so connections are spread over loops on any machine.
    settings.ioThreads = 3;
    settings.databaseConnections = 4;
    return settings;
}

TestServer::TestServer(const std::string& database, const Settings& overrides)
    : m_settings(overrides) {
    // The database and log file are set after the copy, so values for them in `overrides` have no
    // effect.
    m_settings.database = database;
    m_settings.logFile = m_dir.path() + "/server.log";
    m_settings.Validate();
    // Members are destroyed in reverse order of declaration: the server goes before the storage
    // and the log it was given, and the folder goes last.
    m_log = std::make_unique<Log>(m_settings.logFile);
    m_storage = std::make_unique<Storage>(m_settings.database, m_settings.databaseConnections);
    m_server =
        std::make_unique<ApiServer>(m_settings, *m_storage, *m_log, [this] { return NowMs(); });
    m_port = m_server->Bind();
    if (m_port <= 0) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    m_thread = std::thread([this] { m_server->Run(); });
    // Waiting here means a test's first request finds the server already running.
    while (!m_server->running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestServer::~TestServer() {
    // Stop comes first because join waits until Run has returned.
    m_server->Stop();
    m_thread.join();
}

std::string TestServer::ReadLog() const {
    std::ifstream in(m_settings.logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TestServer::ReadLogWith(const std::string& line) const {
    // After the deadline the last text read is returned even without the line, so the caller still
    // has to check for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string log = ReadLog();
    while (log.find(line) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        log = ReadLog();
    }
    return log;
}

std::int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t TestServer::NowMs() const {
    // The offset is atomic because server threads read it while a test changes it; Advance(60)
    // adds 60000.
    return WallClockMs() + m_skippedMs.load();
}

WireClient TestServer::Client(const std::string& deviceId) {
    return WireClient(m_port, kTestKey, deviceId, [this] { return NowMs(); });
}

std::int64_t TestServer::AddTeacher(const std::string& name, const std::string& password) {
    std::istringstream in(password + "\n");
    std::ostringstream out;
    std::ostringstream err;
    AdminCommand admin(m_settings, *m_storage, in, out, err);
    if (admin.Run({"create-teacher", name}) != 0) {
        throw std::runtime_error(err.str());
    }
    // The id is read from just after the first space of the command's output.
    return std::stoll(out.str().substr(out.str().find(' ') + 1));
}

std::int64_t TestServer::AddStudent(const std::string& name, const std::string& password,
                                    const std::string& teacher) {
    // Holds the password twice because up to two commands read from it. A teacher created here
    // takes the first line, and so gets the same password as the student.
    std::istringstream in(password + "\n" + password + "\n");
    std::ostringstream out;
    std::ostringstream err;
    AdminCommand admin(m_settings, *m_storage, in, out, err);
    if (!m_storage->FindAccount(teacher)) {
        if (admin.Run({"create-teacher", teacher}) != 0) {
            throw std::runtime_error(err.str());
        }
    }
    // Drops what create-teacher printed, or the id parsed below would be the teacher's.
    out.str("");
    if (admin.Run({"create-student", teacher, name}) != 0) {
        throw std::runtime_error(err.str());
    }
    return std::stoll(out.str().substr(out.str().find(' ') + 1));
}

}  // namespace cardmath::server::test
