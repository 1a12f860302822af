/*
 * Runs SQL on one SQLite handle and hands rows back as text. Query gets its statement from
 * Prepare, which compiles each distinct SQL text once and keeps it until the destructor, while
 * Execute runs whole scripts without that cache. Begin goes through Execute to choose the
 * durability and open the transaction. SQLite's errors become StorageError. The handle is opened
 * without SQLite's own mutex, so callers must not use one connection from two threads at once.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

namespace cardmath::server {

SqliteConnection::SqliteConnection(const std::string& path, CommitHook onCommit)
    : m_onCommit(std::move(onCommit)) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // A failed open can still leave a handle that has to be closed; closing null does nothing.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StorageError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 10000);
    try {
        Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    } catch (...) {
        // No destructor runs for a constructor that throws.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    // The hook holds this as a raw pointer, so the object must stay at its address while the
    // handle is open. It runs on the committing thread, inside the call that commits, so slow work
    // in it delays that commit's caller.
    if (m_onCommit) {
        // Replaces SQLite's own checkpoint after commits.
        sqlite3_wal_hook(
            m_db,
            [](void* self, sqlite3*, const char*, int frames) {
                static_cast<SqliteConnection*>(self)->m_onCommit(frames);
                return SQLITE_OK;
            },
            this);
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has any.
    for (auto& [sql, statement] : m_statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(m_db);
}

void SqliteConnection::SyncDatabase() {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        Fail("database file");
    }
    if (file->pMethods->xSync(file, SQLITE_SYNC_FULL) != SQLITE_OK) {
        throw StorageError("cannot flush the database file to disk");
    }
}

void SqliteConnection::Fail(std::string_view what) const {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(m_db));
}

// The cache is keyed by the SQL text and never shrinks, so values belong in parameters; written
// into the text, each would add another entry. A statement that fails to compile is not stored.
sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql) {
    const auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        return it->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        Fail("prepare");
    }
    m_statements.emplace(std::string(sql), statement);
    return statement;
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql,
                                            const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = Prepare(sql);
    // A reset keeps the old bindings, so they are cleared separately; otherwise a parameter not
    // passed this time would keep its value from the last run instead of being NULL.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        // SQLite numbers named parameters by first appearance: in "a = $2 AND b = $1", $2 has
        // index 1. Binding by position would swap the two values.
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0) {
            continue;  // the statement does not use this parameter
        }
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            rc = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            // SQLITE_TRANSIENT makes SQLite copy the text, as the cached statement keeps its
            // bindings after params is gone.
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK) {
            Fail("bind");
        }
    }
    std::vector<SqlRow> rows;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            // Copied before the reset, which can change the connection's error text.
            std::string message = sqlite3_errmsg(m_db);
            sqlite3_reset(statement);
            throw StorageError("query: " + message);
        }
        SqlRow row(columns);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) != SQLITE_NULL) {
                // The text is fetched before its length, because fetching may convert the value:
                // an integer 42 arrives as "42" with length 2.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row[c] = std::string(text, sqlite3_column_bytes(statement, c));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

void SqliteConnection::Execute(std::string_view script) {
    char* error = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise, hence the copy.
    if (sqlite3_exec(m_db, std::string(script).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("execute: " + message);
    }
}

// synchronous cannot change inside a transaction, so it is set before BEGIN, and anew each time.
void SqliteConnection::Begin(Durability durability) {
    // In WAL mode NORMAL skips the fsync at commit but never corrupts the file.
    Execute(durability == Durability::Durable ? "PRAGMA synchronous=FULL; BEGIN IMMEDIATE"
                                              : "PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE");
}

}  // namespace cardmath::server
