#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardmath {

// The signature every request to the web service carries: `app_key` is the device id,
// `timestamp` milliseconds since the Unix epoch, `sign` the SHA-1 of the application key,
// the device id and the timestamp written one after the other.
struct RequestSignature {
    // SHA-1 hex of key + device + timestamp.
    static std::string Digest(std::string_view applicationKey, std::string_view deviceId,
                              std::string_view timestampMs);

    // "app_key=<device>&timestamp=<ms>&sign=<digest>".
    static std::string Query(std::string_view applicationKey, std::string_view deviceId,
                             std::int64_t timestampMs);

    // The form as it goes on the wire: the fields, "&", the signature, and every "+"
    // written "%2B"; nothing else is escaped.
    static std::string SignedForm(std::string_view form, std::string_view applicationKey,
                                  std::string_view deviceId, std::int64_t timestampMs);
};

}  // namespace cardmath
