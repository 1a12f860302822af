/*
 * Resolves two independent hosts, each from an override or else the environment, and builds the
 * URLs from them on every call.
 */
#include "shell/GlobalValue.h"

#include <cstdlib>
#include <optional>

namespace cardmath {

namespace {
// The optional tells "never set" from "set to empty".
std::optional<std::string>& HostOverride() {
    static std::optional<std::string> host;
    return host;
}
std::optional<std::string>& ServiceHostOverride() {
    static std::optional<std::string> host;
    return host;
}
}  // namespace

void GlobalValue::set_serviceHost(std::string host) {
    ServiceHostOverride() = std::move(host);
}

std::string GlobalValue::serviceHost() {
    // An override wins even when empty, so set_serviceHost("") hides the environment variable.
    if (ServiceHostOverride())
        return *ServiceHostOverride();
    const char* env = std::getenv("CARDMATH_SERVICE_HOST");
    return env ? std::string(env) : std::string();
}

std::string GlobalValue::hostUrl() {
    std::string host = serviceHost();
    if (host.empty())
        return {};
    // back() needs the non-empty check above. Both "host" and "host/" give
    // "host/public/index.php/api/".
    if (host.back() != '/')
        host += '/';
    return host + apiPath;
}

void GlobalValue::set_infoHost(std::string host) {
    HostOverride() = std::move(host);
}

std::string GlobalValue::infoHost() {
    if (HostOverride())
        return *HostOverride();
    const char* env = std::getenv("CARDMATH_INFO_HOST");
    return env ? std::string(env) : std::string();
}

std::string GlobalValue::infoUrl() {
    std::string host = infoHost();
    if (host.empty())
        return {};
    if (host.back() != '/')
        host += '/';
    return host + infoPath;
}

void GlobalValue::ResetToDefaults() {
    bShowTip = true;
    bPlayHelloSound = false;
    StartTime.clear();
    EndTime.clear();
    HomeworkId.clear();
    PlanId.clear();
    currentLang = "EN";
    // Clearing the overrides, not emptying them, lets the environment variables count again.
    HostOverride().reset();
    ServiceHostOverride().reset();
}

}  // namespace cardmath
