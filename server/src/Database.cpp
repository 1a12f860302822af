#include "Database.h"

#include "Migrations.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"

#include <exception>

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
        m_committer = std::thread([this] { Commits(); });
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
    bool done = false;
    std::condition_variable committed;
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
    PendingWrite mine;
    mine.work = &work;
    mine.durability = durability;
    std::unique_lock lock(m_batchMutex);
    m_queue.push_back(&mine);
    if (m_queue.size() == 1) {
        m_queued.notify_one();
    }
    mine.committed.wait(lock, [&] { return mine.done; });
    if (mine.error) {
        std::rethrow_exception(mine.error);
    }
}

void Database::Commits() {
    std::unique_lock lock(m_batchMutex);
    std::vector<PendingWrite*> batch;
    for (;;) {
        m_queued.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            return;  // stopping, and every write is committed
        }
        batch.swap(m_queue);
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        // Under the lock: a writer that saw its write done may return and take its
        // PendingWrite with it.
        for (PendingWrite* write : batch) {
            write->done = true;
            write->committed.notify_one();
        }
        batch.clear();
    }
}

void Database::WriteBatch(const std::vector<PendingWrite*>& batch) {
    auto durability = SqlConnection::Durability::Relaxed;
    for (const PendingWrite* write : batch) {
        if (write->durability == SqlConnection::Durability::Durable) {
            durability = write->durability;
        }
    }
    try {
        Lease lease(*this);
        SqlConnection& connection = *lease.connection;
        connection.Begin(durability);
        try {
            for (PendingWrite* write : batch) {
                connection.Execute("SAVEPOINT one_write");
                try {
                    (*write->work)(connection);
                    connection.Execute("RELEASE one_write");
                } catch (...) {
                    write->error = std::current_exception();
                    connection.Execute("ROLLBACK TO one_write; RELEASE one_write");
                }
            }
            connection.Execute("COMMIT");
        } catch (...) {
            RollBack(connection);
            throw;
        }
    } catch (...) {
        // Nothing of the batch was committed.
        for (PendingWrite* write : batch) {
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
