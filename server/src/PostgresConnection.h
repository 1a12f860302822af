#pragma once

#include "SqlConnection.h"

#include <map>

struct pg_conn;

namespace cardmath::server {

// A libpq connection. Statements are prepared once per connection and run with text
// parameters; error texts carry only the server's primary message (never key values).
class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Execute(std::string_view script) override;
    void Begin(Durability durability) override;
    Dialect dialect() const override { return Dialect::Postgres; }
    bool healthy() const override;

private:
    pg_conn* m_conn = nullptr;
    std::map<std::string, std::string, std::less<>> m_prepared;
};

}  // namespace cardmath::server
