#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// A durable key-value store in one SQLite file: int, float and text values, each set written
// and committed before the call returns. A corrupt or unreadable file is logged, moved aside
// (".corrupt") and replaced by an empty store. Values are never logged.
class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    explicit PrefsStore(std::string file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    const std::string& file() const { return m_file; }
    // False when even a fresh file could not be made (the store then lives in memory only).
    bool isDurable() const { return m_db != nullptr; }

    void Set(const std::string& key, Value value);
    std::optional<Value> Get(const std::string& key) const;
    bool HasKey(const std::string& key) const { return m_values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

private:
    bool Open();
    void Recreate(const std::string& why);
    bool Load();
    bool Exec(const char* sql);
    bool Write(const std::string& key, const Value& value);
    void Close();

    std::string m_file;
    sqlite3* m_db = nullptr;
    std::map<std::string, Value> m_values;
};

}  // namespace engine
