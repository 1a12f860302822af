#pragma once

#include "SqlConnection.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cardmath::server {

class SqliteConnection;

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

    // SQLite: log frames after which the checkpointer copies the log, and after which a
    // batch waits for a whole copy (see Checkpoints()).
    static constexpr int kCheckpointFrames = 1000;  // SQLite's own default
    static constexpr int kOverdueFrames = 4 * kCheckpointFrames;

    SqlConnection::Dialect dialect() const { return m_dialect; }
    // The schema version after opening.
    int schemaVersion() const { return m_schemaVersion; }

private:
    struct PendingWrite;

    // SQLite: one committer thread writes what is queued in one transaction (one fsync),
    // on a connection of its own, each write in its own savepoint so one failing does not
    // undo the others, and goes straight on with what queued up meanwhile; each writer is
    // woken alone once its write is committed. PostgreSQL groups commits itself.
    void Write(const std::function<void(SqlConnection&)>& work,
               SqlConnection::Durability durability);
    void Commits();
    // Commits what is queued, then ends the committer and the checkpointer.
    void StopCommitter();
    void WriteBatch(const std::vector<std::unique_ptr<PendingWrite>>& batch);

    // SQLite checkpoints, off the commit path: once the log holds kCheckpointFrames, the
    // checkpointer copies it into the database beside the commits, again for what came
    // meanwhile until fewer than kRestFrames are left, and flushes the database file; then
    // the committer copies the rest between two batches, so the log is copied whole and
    // the next batch starts it over: that copy holds up a batch for the flush of the few
    // pages it wrote, not for a whole copy. Only a log past kOverdueFrames (the
    // checkpointer held up by a long read, say) is copied whole in front of a batch.
    static constexpr int kRestFrames = 100;
    static constexpr int kCheckpointPasses = 2;
    void Committed(int frames);  // on the committer, after each commit
    void Checkpoints();
    void StopCheckpointer();
    // On the committer, before a batch.
    void CopyLog();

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
    std::vector<std::unique_ptr<PendingWrite>> m_queue;
    bool m_stopping = false;
    std::thread m_committer;                  // SQLite
    std::unique_ptr<SqlConnection> m_writer;  // the committer's
    std::unique_ptr<SqliteConnection> m_checkpointConnection;
    std::mutex m_checkpointMutex;
    std::mutex m_passMutex;  // held through each copy of the log
    std::condition_variable m_checkpointDue;
    bool m_checkpointStopping = false;
    bool m_checkpointWanted = false;
    // From the commit that asks for a checkpoint until the committer has copied the rest.
    std::atomic<bool> m_checkpointing{false};
    std::atomic<bool> m_copyRest{false};  // the checkpointer's pass is done
    int m_logFrames = 0;                  // the committer's
    std::thread m_checkpointer;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
};

}  // namespace cardmath::server
