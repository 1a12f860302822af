#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardmath::server {

// Builds an HTML text. Every text that did not come from this program goes through
// Text() or Attribute(), which escape it; Raw() takes only our own markup.
class Html {
public:
    Html& Raw(std::string_view markup);
    // Escaped for element content and for attribute values in double quotes.
    Html& Text(std::string_view text);
    Html& Number(std::int64_t value);
    // name="value" with the value escaped, preceded by a blank.
    Html& Attribute(std::string_view name, std::string_view value);
    // A hidden field carrying the form's CSRF token.
    Html& CsrfField(std::string_view token);

    const std::string& str() const { return m_out; }
    std::string Take() { return std::move(m_out); }

    static std::string Escape(std::string_view text);

private:
    std::string m_out;
};

}  // namespace cardmath::server
