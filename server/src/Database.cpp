#include "Database.h"

#include "Migrations.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"

#include <exception>
#include <future>

namespace cardmath::server {

Database::Database(const std::string& address, int maxConnections)
    : m_maxConnections(maxConnections < 1 ? 1 : maxConnections) {
    if (address.rfind("sqlite:", 0) == 0) {
        m_dialect = SqlConnection::Dialect::Sqlite;
        m_target = address.substr(7);
    } else if (address.rfind("postgresql:", 0) == 0) {
        m_dialect = SqlConnection::Dialect::Postgres;
        m_target = address.substr(11);
    } else {
        throw StorageError("database address must start with sqlite: or postgresql:");
    }
    if (m_dialect == SqlConnection::Dialect::Sqlite) {
        m_writer =
            std::make_unique<SqliteConnection>(m_target, [this](int frames) { Committed(frames); });
        m_checkpointConnection = std::make_unique<SqliteConnection>(m_target);
        m_committer = std::thread([this] { Commits(); });
        m_checkpointer = std::thread([this] { Checkpoints(); });
    }
    try {
        m_schemaVersion = Transaction([](SqlConnection& c) { return Migrations::Apply(c); });
    } catch (...) {
        StopCommitter();
        throw;
    }
}

Database::~Database() {
    StopCommitter();
}

void Database::StopCommitter() {
    if (!m_committer.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_batchMutex);
        m_stopping = true;
    }
    m_queued.notify_one();
    m_committer.join();
    StopCheckpointer();
}

void Database::StopCheckpointer() {
    {
        std::lock_guard lock(m_checkpointMutex);
        m_checkpointStopping = true;
    }
    m_checkpointDue.notify_one();
    m_checkpointer.join();
}

void Database::Committed(int frames) {
    m_logFrames = frames;
    if (frames < kCheckpointFrames || m_checkpointing.exchange(true)) {
        return;
    }
    {
        std::lock_guard lock(m_checkpointMutex);
        m_checkpointWanted = true;
    }
    m_checkpointDue.notify_one();
}

void Database::Checkpoints() {
    std::unique_lock lock(m_checkpointMutex);
    for (;;) {
        m_checkpointDue.wait(lock, [this] { return m_checkpointWanted || m_checkpointStopping; });
        if (m_checkpointStopping) {
            return;
        }
        m_checkpointWanted = false;
        lock.unlock();
        try {
            // Passive: never waits for, nor holds up, readers and the writer; what a reader
            // still needs is copied by a later one. Again for what was committed meanwhile,
            // until the rest is small, so the copy the committer waits for is short.
            for (int pass = 0; pass < kCheckpointPasses; ++pass) {
                std::vector<SqlRow> row;
                {
                    std::lock_guard copying(m_passMutex);
                    row = m_checkpointConnection->Query("PRAGMA wal_checkpoint(PASSIVE)", {});
                }
                // busy, frames in the log, frames copied
                if (row.empty() || row[0].size() < 3 ||
                    Number(row[0][1]) - Number(row[0][2]) <= kRestFrames) {
                    break;
                }
            }
            // SQLite flushes the database only after a copy that leaves nothing: what these
            // passes wrote is flushed here, or the committer's copy of the rest would wait
            // for all of it.
            m_checkpointConnection->SyncDatabase();
        } catch (const StorageError&) {
            // The committer copies the log as it would have.
        }
        m_copyRest = true;
        lock.lock();
    }
}

void Database::CopyLog() {
    const bool rest = m_copyRest.exchange(false);
    if (!rest && m_logFrames < kOverdueFrames) {
        return;
    }
    try {
        // Overdue, it waits for the checkpointer's pass under way, which would leave it busy.
        std::lock_guard copying(m_passMutex);
        m_writer->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const StorageError&) {
        // Not copied (busy with another process's copy, say): copied by a later one.
    }
    if (rest) {
        m_checkpointing = false;
    }
}

std::unique_ptr<SqlConnection> Database::Connect() const {
    if (m_dialect == SqlConnection::Dialect::Sqlite) {
        return std::make_unique<SqliteConnection>(m_target);
    }
    return std::make_unique<PostgresConnection>(m_target);
}

std::unique_ptr<SqlConnection> Database::Acquire() {
    std::unique_lock lock(m_mutex);
    m_available.wait(lock, [this] { return !m_idle.empty() || m_open < m_maxConnections; });
    if (!m_idle.empty()) {
        auto connection = std::move(m_idle.back());
        m_idle.pop_back();
        return connection;
    }
    ++m_open;
    lock.unlock();
    try {
        return Connect();
    } catch (...) {
        lock.lock();
        --m_open;
        m_available.notify_one();
        throw;
    }
}

void Database::Release(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(m_mutex);
    if (connection && connection->healthy()) {
        m_idle.push_back(std::move(connection));
    } else {
        --m_open;  // a broken connection is dropped and a new one made on demand
    }
    m_available.notify_one();
}

struct Database::PendingWrite {
    const std::function<void(SqlConnection&)>* work = nullptr;
    SqlConnection::Durability durability = SqlConnection::Durability::Durable;
    std::exception_ptr error;
    // Held by the committer, so the writer may return (and end its future) as soon as it
    // is set, while the committer goes on to the next write.
    std::promise<void> committed;
};

void Database::Write(const std::function<void(SqlConnection&)>& work,
                     SqlConnection::Durability durability) {
    if (m_dialect != SqlConnection::Dialect::Sqlite) {
        Lease lease(*this);
        lease.connection->Begin(durability);
        try {
            work(*lease.connection);
            lease.connection->Execute("COMMIT");
        } catch (...) {
            RollBack(*lease.connection);
            throw;
        }
        return;
    }
    auto mine = std::make_unique<PendingWrite>();
    mine->work = &work;
    mine->durability = durability;
    std::future<void> committed = mine->committed.get_future();
    {
        std::lock_guard lock(m_batchMutex);
        m_queue.push_back(std::move(mine));
        if (m_queue.size() == 1) {
            m_queued.notify_one();
        }
    }
    committed.get();  // rethrows what failed the write
}

void Database::Commits() {
    std::unique_lock lock(m_batchMutex);
    std::vector<std::unique_ptr<PendingWrite>> batch;
    for (;;) {
        m_queued.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            return;  // stopping, and every write is committed
        }
        batch.swap(m_queue);
        lock.unlock();
        WriteBatch(batch);
        // Outside the lock: a woken writer does not wait for it, nor for the others' wake-ups.
        for (const auto& write : batch) {
            if (write->error) {
                write->committed.set_exception(write->error);
            } else {
                write->committed.set_value();
            }
        }
        batch.clear();
        lock.lock();
    }
}

void Database::WriteBatch(const std::vector<std::unique_ptr<PendingWrite>>& batch) {
    auto durability = SqlConnection::Durability::Relaxed;
    for (const auto& write : batch) {
        if (write->durability == SqlConnection::Durability::Durable) {
            durability = write->durability;
        }
    }
    try {
        CopyLog();
        SqlConnection& connection = *m_writer;
        connection.Begin(durability);
        try {
            // Statements, not scripts: prepared once and kept by the connection.
            for (const auto& write : batch) {
                connection.Query("SAVEPOINT one_write");
                try {
                    (*write->work)(connection);
                    connection.Query("RELEASE one_write");
                } catch (...) {
                    write->error = std::current_exception();
                    connection.Execute("ROLLBACK TO one_write; RELEASE one_write");
                }
            }
            connection.Query("COMMIT");
        } catch (...) {
            RollBack(connection);
            throw;
        }
    } catch (...) {
        // Nothing of the batch was committed.
        for (const auto& write : batch) {
            write->error = std::current_exception();
        }
    }
}

void Database::RollBack(SqlConnection& connection) {
    try {
        connection.Execute("ROLLBACK");
    } catch (const StorageError&) {
        // The transaction is gone already (connection lost); nothing to undo.
    }
}

Database::Lease::Lease(Database& database) : owner(database), connection(database.Acquire()) {}

Database::Lease::~Lease() {
    owner.Release(std::move(connection));
}

}  // namespace cardmath::server
