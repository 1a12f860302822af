#pragma once

#include "SqlConnection.h"

#include <functional>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace cardmath::server {

// A connection to one SQLite file in WAL mode with full fsync on commit, so that an
// acknowledged write survives a crash of the process or the machine.
class SqliteConnection final : public SqlConnection {
public:
    // Called after each commit with the frames the log holds; given one, the connection
    // leaves checkpoints to it instead of running them in its commits.
    using CommitHook = std::function<void(int frames)>;

    explicit SqliteConnection(const std::string& path, CommitHook onCommit = {});
    ~SqliteConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Execute(std::string_view script) override;
    void Begin(Durability durability) override;
    Dialect dialect() const override { return Dialect::Sqlite; }

    // Flushes the database file to disk. A checkpoint that leaves part of the log flushes
    // nothing, so whoever copies the rest would wait for all it wrote.
    void SyncDatabase();

private:
    sqlite3_stmt* Prepare(std::string_view sql);
    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* m_db = nullptr;
    CommitHook m_onCommit;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statements;
};

}  // namespace cardmath::server
