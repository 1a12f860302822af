/*
 * Signs a request form: the timestamp becomes text once, so the digest and the query hold the same
 * digits, and the query is then joined to the form.
 */
#include "common/RequestSignature.h"

#include "common/Digest.h"

namespace cardmath {

std::string RequestSignature::Digest(std::string_view applicationKey, std::string_view deviceId,
                                     std::string_view timestampMs) {
    std::string text;
    text.reserve(applicationKey.size() + deviceId.size() + timestampMs.size());
    text.append(applicationKey).append(deviceId).append(timestampMs);
    return Sha1Hex(text);
}

std::string RequestSignature::Query(std::string_view applicationKey, std::string_view deviceId,
                                    std::int64_t timestampMs) {
    const std::string timestamp = std::to_string(timestampMs);
    std::string out = "app_key=";
    out.append(deviceId).append("&timestamp=").append(timestamp).append("&sign=");
    out += Digest(applicationKey, deviceId, timestamp);
    return out;
}

std::string RequestSignature::SignedForm(std::string_view form, std::string_view applicationKey,
                                         std::string_view deviceId, std::int64_t timestampMs) {
    std::string joined(form);
    // An empty form gets no leading "&".
    if (!joined.empty()) {
        joined += '&';
    }
    joined += Query(applicationKey, deviceId, timestampMs);
    std::string out;
    // Each "+" adds two characters, so the spare 8 covers four of them.
    out.reserve(joined.size() + 8);
    // Escaping comes after signing: a "+" in the device id is sent as "%2B", while the digest was
    // taken over the plain "+".
    for (char c : joined) {
        if (c == '+') {
            out += "%2B";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace cardmath
