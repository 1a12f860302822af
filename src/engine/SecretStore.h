#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

// The platform's protected credential storage (platform/secrets: the desktop secret
// service, else a file only this user can read). Values never go to the log or to
// PlayerPrefs. The default store keeps nothing and says so once. Frame-loop thread only.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // None when nothing is stored under the name.
    virtual std::optional<std::string> Get(const std::string& name);
    // False when the value could not be kept.
    virtual bool Set(const std::string& name, const std::string& value);
    virtual bool Delete(const std::string& name);

    static SecretStore& Current();
    static void Install(std::unique_ptr<SecretStore> store);
};

}  // namespace engine
