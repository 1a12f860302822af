#pragma once

#include "engine/SecretStore.h"

#include <memory>
#include <string>

namespace cardmath::secrets {

// The platform's credential store: the secret service where one answers, else
// "credentials.json" (this user only) in the data folder.
std::unique_ptr<engine::SecretStore> OpenPlatformSecretStore(const std::string& dataFolder);

}  // namespace cardmath::secrets
