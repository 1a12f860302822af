#include "SecretStore.h"

#include "Log.h"

namespace engine {

namespace {

std::unique_ptr<SecretStore>& Slot() {
    static std::unique_ptr<SecretStore> store = std::make_unique<SecretStore>();
    return store;
}

}  // namespace

std::optional<std::string> SecretStore::Get(const std::string& /*name*/) {
    return std::nullopt;
}

bool SecretStore::Set(const std::string& name, const std::string& /*value*/) {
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
    return *Slot();
}

void SecretStore::Install(std::unique_ptr<SecretStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<SecretStore>();
}

}  // namespace engine
