#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cardmath::server {

// A statement parameter: SQL NULL, a 64-bit integer or a text. Statements name their
// parameters $1, $2, ... in both dialects; values are always bound, never spliced in.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;
// A result row; a column is none when it is SQL NULL.
using SqlRow = std::vector<std::optional<std::string>>;

// An integer column: 0 when NULL, none when NULL for the optional form.
inline std::int64_t Number(const std::optional<std::string>& column) {
    return column ? std::stoll(*column) : 0;
}
inline std::optional<std::int64_t> OptionalNumber(const std::optional<std::string>& column) {
    if (!column)
        return std::nullopt;
    return std::stoll(*column);
}

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection to the database; used by one thread at a time.
class SqlConnection {
public:
    enum class Dialect { Sqlite, Postgres };
    // Durable commits are on disk before they return. Relaxed ones may be lost in a crash
    // of the machine (not of the process): for rows whose loss is harmless.
    enum class Durability { Durable, Relaxed };

    virtual ~SqlConnection() = default;

    // Runs one statement and returns its rows; throws StorageError.
    virtual std::vector<SqlRow> Query(std::string_view sql,
                                      const std::vector<SqlValue>& params = {}) = 0;
    // Runs a script of statements without parameters (migrations).
    virtual void Execute(std::string_view script) = 0;
    // Starts a transaction that will write (SQLite takes its write lock at once).
    virtual void Begin(Durability durability) = 0;
    virtual Dialect dialect() const = 0;
    // False once the connection is broken and should be replaced.
    virtual bool healthy() const { return true; }
};

}  // namespace cardmath::server
