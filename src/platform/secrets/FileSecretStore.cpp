/*
 * Keeps named strings in one JSON object on disk and holds no copy in memory. Get, Set and Delete
 * each read the file afresh through Load; a change is made in that map and the whole file is then
 * rewritten by Save, whose result is passed back.
 */
#include "platform/secrets/FileSecretStore.h"

#include "content/AtomicFile.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace cardmath::secrets {

FileSecretStore::FileSecretStore(std::string filename) : m_filename(std::move(filename)) {}

std::map<std::string, std::string> FileSecretStore::Load() const {
    std::map<std::string, std::string> values;
    const auto text = AtomicFile::Read(m_filename);
    if (!text)
        return values;
    // The last argument turns exceptions off, so malformed text gives a discarded value, which the
    // is_object() test turns away along with arrays and bare numbers.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("Credential file ", m_filename, " is not readable; starting empty");
        return values;
    }
    for (const auto& [name, value] : json.items())
        if (value.is_string())
            values[name] = value.get<std::string>();
    return values;
}

bool FileSecretStore::Save(const std::map<std::string, std::string>& values) const {
    const nlohmann::json json(values);
    return AtomicFile::Write(m_filename, json.dump(), AtomicFile::Access::OwnerOnly);
}

std::optional<std::string> FileSecretStore::Get(const std::string& name) {
    auto values = Load();
    auto found = values.find(name);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

bool FileSecretStore::Set(const std::string& name, const std::string& value) {
    auto values = Load();
    values[name] = value;
    return Save(values);
}

bool FileSecretStore::Delete(const std::string& name) {
    auto values = Load();
    // Deleting a name that is not stored counts as success and leaves the file unwritten.
    if (values.erase(name) == 0)
        return true;
    return Save(values);
}

}  // namespace cardmath::secrets
