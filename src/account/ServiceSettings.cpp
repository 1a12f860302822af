/*
 * Supplies the request layer's application key, looked up anew at each call, and the install's id,
 * made once and then read from PlayerPrefs.
 */
#include "account/ServiceSettings.h"

#include "common/Digest.h"
#include "engine/PlayerPrefs.h"

#include <cstdlib>
#include <optional>

#ifndef CARDMATH_APPLICATION_KEY
#define CARDMATH_APPLICATION_KEY ""
#endif

namespace Nodo {

namespace {
// A static inside a function is built at first use, so it is ready even for a call made during
// static initialization.
std::optional<std::string>& KeyOverride() {
    static std::optional<std::string> key;
    return key;
}
}  // namespace

std::string ServiceSettings::applicationKey() {
    if (KeyOverride())
        return *KeyOverride();
    if (const char* env = std::getenv("CARDMATH_APPLICATION_KEY"))
        return env;
    return CARDMATH_APPLICATION_KEY;
}

void ServiceSettings::set_applicationKey(std::string key) {
    KeyOverride() = std::move(key);
}

std::string ServiceSettings::deviceId() {
    std::string id = engine::PlayerPrefs::GetString(deviceIdKey);
    if (id.empty()) {
        id = cardmath::RandomHex(16);
        engine::PlayerPrefs::SetString(deviceIdKey, id);
    }
    return id;
}

// The numbers repeat the initial values in the header and must change with them. The stored device
// id is kept.
void ServiceSettings::ResetToDefaults() {
    KeyOverride().reset();
    connectTimeoutMs = 10000;
    timeoutMs = 30000;
    downloadTimeoutMs = 30 * 60 * 1000;
    downloadStallMs = 30000;
}

}  // namespace Nodo
