/*
 * Keeps the values in a map that answers the reads, with a SQLite table behind it. The constructor
 * opens the file and loads the table into the map; after that, changes go to the map first and
 * then to the table. When opening, loading or a set fails, Recreate puts a fresh file in place. A
 * null m_db means there is no usable file, and the map then works alone.
 */
#include "PrefsStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "Log.h"

namespace engine {

PrefsStore::PrefsStore(std::string file) : m_file(std::move(file)) {
    if (!Open() || !Load())
        Recreate(m_db ? sqlite3_errmsg(m_db) : "cannot open");
}

PrefsStore::~PrefsStore() {
    Close();
}

void PrefsStore::Close() {
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool PrefsStore::Exec(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefsStore::Open() {
    Close();
    // SQLite normally hands back a handle even when opening fails, so m_db can still supply the
    // error message and must still be closed.
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 2000);
    // FULL: a committed set survives the process ending abruptly right after it.
    return Exec("PRAGMA synchronous=FULL") &&
           Exec(
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT "
               "NULL, value)");
}

bool PrefsStore::Load() {
    if (!m_db)
        return false;
    sqlite3_stmt* check = nullptr;
    // A sound database gives the single row "ok"; otherwise the first row describes a problem. The
    // && order ensures that the column is read only once there is a row.
    bool ok = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok)
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    m_values.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key)
            continue;
        // The numbers are the variant indexes that Write stores: 0 int, 1 float, and anything else
        // is read as text.
        switch (sqlite3_column_int(stmt, 1)) {
            case 0:
                m_values[key] = sqlite3_column_int(stmt, 2);
                break;
            case 1:
                m_values[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                m_values[key] = std::string(text ? text : "");
            }
        }
    }
    sqlite3_finalize(stmt);
    // Any other code means the rows stopped early on an error. The map may then be partly filled,
    // which Recreate clears.
    return rc == SQLITE_DONE;
}

void PrefsStore::Recreate(const std::string& why) {
    Log::Error("Prefs: the store '", m_file, "' is unreadable or corrupt (", why,
               "); starting with an empty one");
    Close();
    m_values.clear();
    std::error_code error;
    if (std::filesystem::exists(m_file, error)) {
        // The error_code overloads report failure instead of throwing. If the file cannot be
        // renamed it is deleted, since Open would otherwise pick up the same bad file again.
        std::filesystem::rename(m_file, m_file + ".corrupt", error);
        if (error)
            std::filesystem::remove(m_file, error);
    }
    // These side files belong to the old database. SQLite could try to recover from a leftover one
    // and apply old pages to the new file.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(m_file + suffix, error);
    if (!Open() || !Load()) {
        Log::Error("Prefs: cannot create '", m_file, "'; values are kept in memory only");
        Close();
    }
}

bool PrefsStore::Write(const std::string& key, const Value& value) {
    // Memory-only mode counts as success; a false here would make Set call Recreate on every
    // change.
    if (!m_db)
        return true;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The index is saved in the file, so reordering the types in Value would make existing files
    // load with the wrong kinds.
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(stmt, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(stmt, 3, *f);
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    // No transaction is open, so SQLite commits this statement on its own before the step returns.
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

void PrefsStore::Set(const std::string& key, Value value) {
    m_values[key] = value;
    if (Write(key, value))
        return;
    // The file went bad under us: start over and write everything we hold (Recreate starts
    // from what the new file holds, which is nothing).
    auto held = std::move(m_values);
    // m_db is not null here, because Write returns true without a database. The message is copied
    // into the string argument before Recreate closes the handle that owns it.
    Recreate(sqlite3_errmsg(m_db));
    // If Recreate found no way to make a file, m_db is now null, the writes below do nothing and
    // the values live on in the map.
    m_values = std::move(held);
    for (const auto& [k, v] : m_values)
        Write(k, v);
}

std::optional<PrefsStore::Value> PrefsStore::Get(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void PrefsStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
    if (!m_db)
        return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
    }
    // Finalizing is harmless after a failed prepare, which leaves stmt null.
    sqlite3_finalize(stmt);
}

void PrefsStore::DeleteAll() {
    m_values.clear();
    Exec("DELETE FROM prefs");
}

}  // namespace engine
