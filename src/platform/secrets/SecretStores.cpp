/*
 * Probes the desktop's secret service on each call and hands the caller a new store of the
 * matching kind. The choice is logged and holds for that store's lifetime.
 */
#include "platform/secrets/SecretStores.h"

#include "engine/Log.h"
#include "platform/secrets/FileSecretStore.h"
#include "platform/secrets/LibsecretStore.h"

namespace cardmath::secrets {

std::unique_ptr<engine::SecretStore> OpenPlatformSecretStore(const std::string& dataFolder) {
    if (LibsecretStore::Available()) {
        engine::Log::Info("Credential store: the desktop secret service");
        return std::make_unique<LibsecretStore>();
    }
    engine::Log::Info("Credential store: a private file in the data folder");
    return std::make_unique<FileSecretStore>(dataFolder + "/credentials.json");
}

}  // namespace cardmath::secrets
