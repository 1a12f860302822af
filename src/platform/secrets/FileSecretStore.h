#pragma once

#include "engine/SecretStore.h"

#include <map>
#include <string>

namespace cardmath::secrets {

// Secrets in one JSON file that only this user may read (mode 0600, written atomically),
// for desktops without a secret service. Not encrypted: the file's permissions are the
// protection, as for ssh keys.
class FileSecretStore : public engine::SecretStore {
public:
    explicit FileSecretStore(std::string filename);

    std::optional<std::string> Get(const std::string& name) override;
    bool Set(const std::string& name, const std::string& value) override;
    bool Delete(const std::string& name) override;

    const std::string& filename() const { return m_filename; }

private:
    std::map<std::string, std::string> Load() const;
    bool Save(const std::map<std::string, std::string>& values) const;

    std::string m_filename;
};

}  // namespace cardmath::secrets
