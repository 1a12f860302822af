// A server killed hard in the middle of a stream of submissions loses none that it
// answered "SUCCESS".
#include "Storage.h"
#include "support/Fixtures.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace cardmath::server::test {
namespace {

// The cardmath-server executable as a child process on a free port.
class ServerProcess {
public:
    ServerProcess(const std::string& database, const std::string& logFile) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string db = "--database=" + database;
            const std::string key = std::string("--application_key=") + kTestKey;
            const std::string log = "--log_file=" + logFile;
            execl(CARDMATH_SERVER_EXE, CARDMATH_SERVER_EXE, "--port=0", db.c_str(), key.c_str(),
                  log.c_str(), "--argon2_memory_kib=64", "--argon2_iterations=1", "--threads=16",
                  "serve", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
            Kill();
            throw std::runtime_error("the server did not start: '" + line + "'");
        }
        m_port = std::stoi(line.substr(colon + 1));
    }
    ~ServerProcess() { Kill(); }

    void Kill() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

class DurabilityTest : public BackendTest {};

TEST_P(DurabilityTest, EveryAcknowledgedSubmissionSurvivesSigkill) {
    const auto student = server->AddStudent("minsu", "pw");
    server.reset();  // the child process owns the database from here
    const std::string log = m_dir.path() + "/child.log";
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    std::set<std::string> acknowledged;
    std::mutex mutex;
    {
        ServerProcess child(m_database, log);
        WireClient login(child.port(), kTestKey, "tablet", now);
        const std::string token = Login(login, "minsu", "pw");
        std::atomic<bool> stop{false};
        std::atomic<int> answered{0};
        std::vector<std::thread> senders;
        for (int t = 0; t < 4; ++t) {
            senders.emplace_back([&, t] {
                WireClient client(child.port(), kTestKey, "tablet-" + std::to_string(t), now);
                client.cookie = login.cookie;
                for (int n = 0; !stop; ++n) {
                    const std::string seq = std::to_string(t) + "-" + std::to_string(n);
                    const std::string content =
                        R"({"Items":[],"Result":{"PassOrNot":"1"},"seq":")" + seq + R"("})";
                    const auto reply = client.Post(
                        "v1/play/submit", SubmitForm(token, 1618531200 + n, 38, 1, content), true);
                    if (reply.status == 0) {
                        return;  // the server is gone
                    }
                    if (JsonEnvelope::Parse(reply.body).value_or(JsonEnvelope{}).status ==
                        "SUCCESS") {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(seq);
                        ++answered;
                    }
                }
            });
        }
        while (answered < 200) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        child.Kill();  // SIGKILL while the senders are mid-request
        stop = true;
        for (auto& sender : senders) {
            sender.join();
        }
    }
    ASSERT_GE(acknowledged.size(), 200u);

    // A new server process starts on the same database; every acknowledged record is there.
    ServerProcess restarted(m_database, log);
    WireClient client(restarted.port(), kTestKey, "tablet-after", now);
    const std::string token = Login(client, "minsu", "pw");
    EXPECT_FALSE(token.empty());
    Storage storage(m_database, 1);
    std::set<std::string> stored;
    for (const auto& record : storage.PlayRecords(student, 0, 1618531200 + 100000, 1000000)) {
        stored.insert(nlohmann::json::parse(record.content).at("seq").get<std::string>());
    }
    for (const auto& seq : acknowledged) {
        EXPECT_TRUE(stored.count(seq)) << "acknowledged record " << seq << " was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), ParamName);

}  // namespace
}  // namespace cardmath::server::test
