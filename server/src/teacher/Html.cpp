/*
 * Appends markup to one string, with each call returning the builder so that calls chain; text and
 * attribute values pass through Escape on the way in.
 */
#include "teacher/Html.h"

namespace cardmath::server {

// Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b"
// becomes "a&lt;b".
std::string Html::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

Html& Html::Raw(std::string_view markup) {
    m_out += markup;
    return *this;
}

Html& Html::Text(std::string_view text) {
    m_out += Escape(text);
    return *this;
}

Html& Html::Number(std::int64_t value) {
    m_out += std::to_string(value);
    return *this;
}

// Only the value is escaped; the name goes out as given and must be our own.
Html& Html::Attribute(std::string_view name, std::string_view value) {
    m_out += ' ';
    m_out += name;
    m_out += "=\"";
    m_out += Escape(value);
    m_out += '"';
    return *this;
}

Html& Html::CsrfField(std::string_view token) {
    Raw("<input type=\"hidden\" name=\"csrf\"").Attribute("value", token).Raw(">");
    return *this;
}

}  // namespace cardmath::server
