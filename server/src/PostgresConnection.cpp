/*
 * Runs SQL over one libpq connection and turns failures into StorageError. Query prepares each
 * distinct SQL text on first use and then executes it by its cached name, while Execute sends a
 * script directly, without parameters. Results are held by an owning pointer, so they are freed
 * even when a check throws.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace cardmath::server {
namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string PrimaryMessage(const PGresult* result, PGconn* conn) {
    if (result != nullptr) {
        if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) {
            return primary;
        }
    }
    // Without a primary field, as when connecting fails or no result came back, the connection's
    // own message is used, cut to its first line.
    std::string message = PQerrorMessage(conn);
    if (const auto newline = message.find('\n'); newline != std::string::npos) {
        message.resize(newline);
    }
    return message;
}

void CheckResult(const Result& result, PGconn* conn, const char* what) {
    // libpq reports a null result as a fatal error, so this covers it too.
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StorageError(std::string(what) + ": " + PrimaryMessage(result.get(), conn));
    }
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    m_conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The message is copied before PQfinish frees it. The connection must be released here,
        // because the destructor does not run when a constructor throws.
        const std::string message = PrimaryMessage(nullptr, m_conn);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    // Replaces libpq's default processor, which prints server notices to stderr.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(m_conn);
}

bool PostgresConnection::healthy() const {
    return PQstatus(m_conn) == CONNECTION_OK;
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql,
                                              const std::vector<SqlValue>& params) {
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        // Names follow the cache size: s0, s1 and so on. An entry is added only after a successful
        // prepare, so a failed statement is prepared anew next time.
        const std::string name = "s" + std::to_string(m_prepared.size());
        Result prepared(PQprepare(m_conn, name.c_str(), std::string(sql).c_str(), 0, nullptr));
        CheckResult(prepared, m_conn, "prepare");
        it = m_prepared.emplace(std::string(sql), name).first;
    }
    // Sized up front so the strings never move, as values points into them. A parameter that is
    // neither number nor text keeps its null pointer and is sent as SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            texts[i] = std::to_string(*number);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            values[i] = text->c_str();
        }
    }
    Result result(PQexecPrepared(m_conn, it->second.c_str(), static_cast<int>(params.size()),
                                 values.data(), nullptr, nullptr, 0));
    CheckResult(result, m_conn, "query");
    std::vector<SqlRow> rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        SqlRow row(columns);
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue returns an empty string for NULL too, so this test keeps the two apart.
            if (!PQgetisnull(result.get(), r, c)) {
                row[c] =
                    std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::Execute(std::string_view script) {
    Result result(PQexec(m_conn, std::string(script).c_str()));
    CheckResult(result, m_conn, "execute");
}

void PostgresConnection::Begin(Durability durability) {
    // SET LOCAL ends with the transaction, so later ones are unaffected. With it off, commit
    // returns before the log reaches disk, and a server crash may lose the latest commits.
    Execute(durability == Durability::Durable ? "BEGIN"
                                              : "BEGIN; SET LOCAL synchronous_commit TO OFF");
}

}  // namespace cardmath::server
