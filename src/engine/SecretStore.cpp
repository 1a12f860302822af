/*
 * Acts as the fallback store, which finds nothing and keeps nothing, and passes Current and
 * Install to the shared Installed holder.
 */
#include "SecretStore.h"

#include "Installed.h"
#include "Log.h"

namespace engine {

std::optional<std::string> SecretStore::Get(const std::string& /*name*/) {
    return std::nullopt;
}

bool SecretStore::Set(const std::string& name, const std::string& /*value*/) {
    // Shared by all instances, so later failures stay silent. The warning carries the name, not
    // the value.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("No credential store installed: ", name, " is not kept");
    }
    return false;
}

bool SecretStore::Delete(const std::string& /*name*/) {
    return true;
}

SecretStore& SecretStore::Current() {
    return Installed<SecretStore>::Current();
}

void SecretStore::Install(std::unique_ptr<SecretStore> store) {
    Installed<SecretStore>::Install(std::move(store));
}

}  // namespace engine
