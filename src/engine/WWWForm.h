#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A form as key/value pairs in the order added. Text() percent-encodes every key and value
// (all but letters, digits and "-._~"), so a value holding "&", "=", "+" or "%41" arrives
// as itself and can never add or change a field.
class WWWForm {
public:
    WWWForm& Add(std::string key, std::string value);
    WWWForm& Add(std::string key, std::int64_t value);

    bool empty() const { return m_fields.empty(); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }
    // "k1=v1&k2=v2", encoded.
    std::string Text() const;

    static std::string Encode(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace engine
