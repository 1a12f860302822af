#pragma once

#include "engine/SecretStore.h"

namespace cardmath::secrets {

// Secrets in the desktop's secret service (encrypted at rest, unlocked with the session)
// through libsecret, under the schema "org.cardmath.Credentials" with a "name" attribute.
class LibsecretStore : public engine::SecretStore {
public:
    // Whether a secret service answers on the session bus.
    static bool Available();

    std::optional<std::string> Get(const std::string& name) override;
    bool Set(const std::string& name, const std::string& value) override;
    bool Delete(const std::string& name) override;
};

}  // namespace cardmath::secrets
