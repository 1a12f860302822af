/*
 * Runs one private PostgreSQL server for the test process and hands out empty databases in it.
 * NewDatabase reaches the cluster through Shared, which builds it on the first call. Building it
 * runs initdb and then pg_ctl in a temporary folder, and destroying it stops the server and
 * deletes that folder.
 */
#include "PgCluster.h"

#include <libpq-fe.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pwd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "FreePort.h"

namespace cardmath::server::test {
namespace {

constexpr const char* kBin = "/usr/lib/postgresql/15/bin";

class Cluster {
public:
    Cluster() {
        char pattern[] = "/tmp/cardmath-pg-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_dir = pattern;
        // initdb refuses to run as root; the postgresql package has a postgres user.
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            // mkdtemp gives the folder to root with mode 0700, so it must change owner before the
            // postgres user can write there.
            if (user == nullptr || chown(m_dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
                throw std::runtime_error("cannot hand " + m_dir + " to the postgres user");
            }
            m_runAs = "runuser -u postgres -- ";
        }
        Run(std::string(kBin) + "/initdb -D " + m_dir + "/data -A trust -U postgres " +
            "--no-sync -E UTF8 --locale=C.UTF-8 >" + m_dir + "/initdb.log 2>&1");
        // FreeLoopbackPort releases the port before returning it, so another process can take it
        // before the server does. Each failed start is retried with a newly picked port, five
        // attempts in all.
        for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
            const int port = FreeLoopbackPort();
            const std::string options =
                "-c listen_addresses=127.0.0.1 -p " + std::to_string(port) + " -k " + m_dir;
            // With -w pg_ctl waits for the server to come up, so exit status 0 means the port can
            // be used.
            if (std::system((m_runAs + kBin + "/pg_ctl -D " + m_dir + "/data -w -l " + m_dir +
                             "/server.log -o '" + options + "' start >/dev/null 2>&1")
                                .c_str()) == 0) {
                m_port = port;
            }
        }
        // The destructor does not run after this throw, so the folder and its server.log stay for
        // reading.
        if (m_port == 0) {
            throw std::runtime_error("the PostgreSQL test cluster did not start; see " + m_dir);
        }
    }

    ~Cluster() {
        // An immediate stop skips the shutdown checkpoint, which data about to be deleted does not
        // need; -w waits so that the files are no longer in use.
        std::system(
            (m_runAs + kBin + "/pg_ctl -D " + m_dir + "/data -m immediate -w stop >/dev/null 2>&1")
                .c_str());
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string Conninfo(const std::string& database) const {
        return "host=127.0.0.1 port=" + std::to_string(m_port) +
               " user=postgres dbname=" + database;
    }

private:
    void Run(const std::string& command) const {
        if (std::system((m_runAs + command).c_str()) != 0) {
            throw std::runtime_error("failed: " + command);
        }
    }

    std::string m_dir;
    std::string m_runAs;
    int m_port = 0;
};

Cluster& Shared() {
    static std::mutex mutex;
    static std::unique_ptr<Cluster> cluster;
    // Held during construction so that threads asking at once share one cluster. If the
    // constructor throws, the pointer stays empty and the next call tries again.
    std::lock_guard lock(mutex);
    if (!cluster) {
        cluster = std::make_unique<Cluster>();
    }
    return *cluster;
}

}  // namespace

bool PgCluster::Available() {
    return std::filesystem::exists(std::string(kBin) + "/initdb") &&
           std::filesystem::exists(std::string(kBin) + "/pg_ctl");
}

const char* PgCluster::BinDir() {
    return kBin;
}

std::string PgCluster::NewDatabase() {
    static std::atomic<int> counter{0};
    Cluster& cluster = Shared();
    const std::string name =
        "t" + std::to_string(getpid()) + "_" + std::to_string(counter.fetch_add(1));
    PGconn* conn = PQconnectdb(cluster.Conninfo("postgres").c_str());
    PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    // A failed connection ends here too: PQexec then returns null, which PQresultStatus reports as
    // a fatal error.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied now because PQfinish frees the message along with the connection.
    const std::string error = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) {
        throw std::runtime_error("CREATE DATABASE failed: " + error);
    }
    return "postgresql:" + cluster.Conninfo(name);
}

}  // namespace cardmath::server::test
