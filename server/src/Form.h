#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cardmath::server {

// A form as the app sends it (only "+" escaped, as "%2B"; everything else raw) or
// properly percent-encoded. Both read the same: "%XX" is decoded, a "%" without two hex
// digits stays itself, "+" is a blank. A raw "&" inside a value (a JSON text) is kept
// when what follows it is not "name=".
class Form {
public:
    // None (with a reason) for a form that cannot be read: a duplicate or empty name, too
    // many fields, a value with a NUL byte or not UTF-8.
    static std::optional<Form> Parse(std::string_view text, std::string* error);

    // The value of a field, or null.
    const std::string* Find(std::string_view name) const;
    std::size_t size() const { return m_fields.size(); }

    // "%XX" becomes its byte; "+" is a blank in forms, itself in a path.
    static std::string Decode(std::string_view text, bool plusIsBlank = true);
    // Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
    static bool IsUtf8(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> m_fields;
};

}  // namespace cardmath::server
