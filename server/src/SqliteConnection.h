#pragma once

#include "SqlConnection.h"

#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace cardmath::server {

// A connection to one SQLite file in WAL mode with full fsync on commit, so that an
// acknowledged write survives a crash of the process or the machine.
class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Execute(std::string_view script) override;
    void Begin(Durability durability) override;
    Dialect dialect() const override { return Dialect::Sqlite; }

private:
    sqlite3_stmt* Prepare(std::string_view sql);
    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statements;
};

}  // namespace cardmath::server
