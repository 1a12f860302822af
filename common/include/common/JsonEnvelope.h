#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cardmath {

// The reply envelope of the web service: a JSON object with a text `status` and a
// `result` (an object, a list or a text).
struct JsonEnvelope {
    std::string status;
    // `result` as JSON text ("null" when absent).
    std::string resultJson;
    // `result` itself when it is a JSON string, else empty.
    std::string resultText;
    bool resultIsText = false;

    // Parses a reply; none when it is not a JSON object with a text `status`.
    static std::optional<JsonEnvelope> Parse(std::string_view reply);

    // A reply whose result is the given JSON text (which must be valid JSON).
    static std::string WithJson(std::string_view status, std::string_view resultJson);

    // A reply whose result is a text.
    static std::string WithText(std::string_view status, std::string_view text);
};

// The text as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view text);

}  // namespace cardmath
