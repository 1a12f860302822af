#pragma once

#include <string>

namespace Nodo {

// Settings of the request layer. The application key (32 lowercase hex digits, shared with
// the server, used only inside the request signature) comes from set_applicationKey, else
// $CARDMATH_APPLICATION_KEY, else the build's CARDMATH_APPLICATION_KEY.
struct ServiceSettings {
    static std::string applicationKey();
    static void set_applicationKey(std::string key);

    // Time limits of every request; a request that runs over ends as a transport error.
    static inline int connectTimeoutMs = 10000;
    static inline int timeoutMs = 30000;
    // Downloads: a total limit for long transfers, and the time one may go without moving a
    // byte before it ends as a transport error.
    static inline int downloadTimeoutMs = 30 * 60 * 1000;
    static inline int downloadStallMs = 30000;

    // The install's own id, sent as the signature's app_key: random, made at the first
    // request and kept in PlayerPrefs under deviceIdKey (it names no hardware).
    static std::string deviceId();
    static inline const std::string deviceIdKey = "device_id";

    static void ResetToDefaults();
};

}  // namespace Nodo
