/*
 * Collects form fields and joins them into one percent-encoded string; a key added twice appears
 * twice.
 */
#include "WWWForm.h"

namespace engine {

WWWForm& WWWForm::Add(std::string key, std::string value) {
    m_fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

WWWForm& WWWForm::Add(std::string key, std::int64_t value) {
    return Add(std::move(key), std::to_string(value));
}

std::string WWWForm::Text() const {
    std::string text;
    for (const auto& [key, value] : m_fields) {
        // Every field adds at least "=", so the text is empty only before the first one, even if
        // that has an empty key.
        if (!text.empty())
            text += '&';
        text += Encode(key);
        text += '=';
        text += Encode(value);
    }
    return text;
}

std::string WWWForm::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that bytes from 0x80 up give a valid index into kHex: 0xC3 becomes "%C3". A
        // space becomes "%20", not "+".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace engine
