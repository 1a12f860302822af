#pragma once

#include "SqlConnection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
    // it throws. A durable commit is on disk before this returns.
    template <typename Work>
    auto Transaction(Work&& work,
                     SqlConnection::Durability durability = SqlConnection::Durability::Durable) {
        using Result = decltype(work(std::declval<SqlConnection&>()));
        if constexpr (std::is_void_v<Result>) {
            Write([&](SqlConnection& c) { work(c); }, durability);
        } else {
            std::optional<Result> result;
            Write([&](SqlConnection& c) { result.emplace(work(c)); }, durability);
            return std::move(*result);
        }
    }

    SqlConnection::Dialect dialect() const { return m_dialect; }
    // The schema version after opening.
    int schemaVersion() const { return m_schemaVersion; }

private:
    struct PendingWrite;

    // SQLite: one committer thread writes what is queued in one transaction (one fsync),
    // each write in its own savepoint so one failing does not undo the others, and goes
    // straight on with what queued up meanwhile; each writer is woken alone once its
    // write is committed. PostgreSQL groups commits itself.
    void Write(const std::function<void(SqlConnection&)>& work,
               SqlConnection::Durability durability);
    void Commits();
    // Commits what is queued, then ends the committer.
    void StopCommitter();
    void WriteBatch(const std::vector<PendingWrite*>& batch);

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
    std::mutex m_batchMutex;
    std::condition_variable m_queued;  // wakes the committer
    std::vector<PendingWrite*> m_queue;
    bool m_stopping = false;
    std::thread m_committer;  // SQLite
    std::condition_variable m_available;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
};

}  // namespace cardmath::server
