#pragma once

#include "SqlConnection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cardmath::server {

// A pool of connections to one database, chosen by its address: "sqlite:<path>" or
// "postgresql:<conninfo>". Opening it brings the schema up to date.
class Database {
public:
    Database(const std::string& address, int maxConnections);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `work` on a connection from the pool, outside a transaction.
    template <typename Work>
    auto Run(Work&& work) {
        Lease lease(*this);
        return work(*lease.connection);
    }

    // Runs `work` in a write transaction: committed when it returns, rolled back when
    // it throws. The commit is on disk before this returns.
    template <typename Work>
    auto Transaction(Work&& work) {
        Lease lease(*this);
        lease.connection->Begin();
        try {
            if constexpr (std::is_void_v<decltype(work(*lease.connection))>) {
                work(*lease.connection);
                lease.connection->Execute("COMMIT");
            } else {
                auto result = work(*lease.connection);
                lease.connection->Execute("COMMIT");
                return result;
            }
        } catch (...) {
            RollBack(*lease.connection);
            throw;
        }
    }

    SqlConnection::Dialect dialect() const { return m_dialect; }
    // The schema version after opening.
    int schemaVersion() const { return m_schemaVersion; }

private:
    struct Lease {
        explicit Lease(Database& database);
        ~Lease();
        Database& owner;
        std::unique_ptr<SqlConnection> connection;
    };

    std::unique_ptr<SqlConnection> Connect() const;
    std::unique_ptr<SqlConnection> Acquire();
    void Release(std::unique_ptr<SqlConnection> connection);
    static void RollBack(SqlConnection& connection);

    std::string m_target;
    SqlConnection::Dialect m_dialect;
    int m_maxConnections;
    int m_open = 0;
    int m_schemaVersion = 0;
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
};

}  // namespace cardmath::server
