/*
 * Reads and writes reply envelopes with nlohmann::json. Reading turns bad input into an empty
 * optional but accepts a missing result. Writing joins the parts by hand, and a text result is
 * quoted first and then takes the same path as a JSON one.
 */
#include "common/JsonEnvelope.h"

#include <nlohmann/json.hpp>

namespace cardmath {

std::optional<JsonEnvelope> JsonEnvelope::Parse(std::string_view reply) {
    // The false turns exceptions off, so malformed text gives a discarded value.
    const auto json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    const auto status = json.find("status");
    if (status == json.end() || !status->is_string()) {
        return std::nullopt;
    }
    JsonEnvelope envelope;
    envelope.status = status->get<std::string>();
    const auto result = json.find("result");
    if (result == json.end()) {
        envelope.resultJson = "null";
    } else {
        // A text result is kept twice, here with its quotes and escapes and in resultText without
        // them.
        envelope.resultJson = result->dump();
        if (result->is_string()) {
            envelope.resultIsText = true;
            envelope.resultText = result->get<std::string>();
        }
    }
    return envelope;
}

std::string JsonEnvelope::WithJson(std::string_view status, std::string_view resultJson) {
    std::string out = "{\"status\":";
    out += JsonQuote(status);
    out += ",\"result\":";
    out += resultJson;
    out += '}';
    return out;
}

std::string JsonEnvelope::WithText(std::string_view status, std::string_view text) {
    return WithJson(status, JsonQuote(text));
}

std::string JsonQuote(std::string_view text) {
    // Invalid UTF-8 is replaced rather than thrown: a reply must always be written.
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace cardmath
