/*
 * Turns a form text into a map of decoded field values, or refuses it whole with a reason. The
 * text is first cut at each "&", and a piece that does not look like the start of a field is
 * joined back to the one before it, so a raw "&" inside a value survives. Values are decoded only
 * after that, so an escaped "&" or "=" is not taken for a separator. The decoder also serves the
 * HTTP server for request paths.
 */
#include "Form.h"

#include <vector>

#include "common/Hex.h"

namespace cardmath::server {
namespace {

constexpr std::size_t kMaxFields = 32;
constexpr std::size_t kMaxNameLength = 32;

// "name=" with a name of letters, digits and "_" starts a new field.
bool StartsField(std::string_view piece) {
    const auto eq = piece.find('=');
    // The position of "=" is the length of the name, so 32 characters pass and 33 do not. A piece
    // refused here is no error in itself: Parse makes it part of the value before it.
    if (eq == 0 || eq == std::string_view::npos || eq > kMaxNameLength) {
        return false;
    }
    for (char c : piece.substr(0, eq)) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Form::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = c;
        // The smallest code point that needs this many bytes. The bytes e0 80 af decode to 0x2f,
        // below 0x800, so that overlong form is refused.
        char32_t least = 0;
        if (c >= 0xf0 && c <= 0xf4) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3, code = c & 0x0f, least = 0x800;
        } else if (c >= 0xc2 && c <= 0xdf) {
            length = 2, code = c & 0x1f, least = 0x80;
        } else if (c >= 0x80) {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3f);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Form::Decode(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "%2B" gives 2 * 16 + 11 = 43, the "+". A "%" with fewer than two characters after it is
        // copied as it is.
        if (c == '+' && plusIsBlank) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
                   HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Form> Form::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<Form> {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    // With "<=" an empty text still gives one empty piece, and a trailing "&" gives a last empty
    // one that is glued back: "a=1&" reads as the value "1&".
    while (begin <= text.size()) {
        auto end = text.find('&', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // Glue pieces that do not start a field back onto the field before them.
    std::vector<std::string_view> fields;
    for (const auto piece : pieces) {
        if (StartsField(piece) || fields.empty()) {
            fields.push_back(piece);
        } else {
            const auto* start = fields.back().data();
            // Both views lie in `text`, so the joined one also covers the "&" between them:
            // "a=x&y&b=1" gives "a=x&y" and "b=1".
            fields.back() = std::string_view(start, piece.data() + piece.size() - start);
        }
    }
    Form form;
    for (const auto field : fields) {
        if (field.empty() && fields.size() == 1) {
            break;  // an empty form
        }
        // Only the first piece can fail here; later ones became fields by passing this same test.
        if (!StartsField(field)) {
            return fail("the form has a field without a name");
        }
        // Tested before the insert, so 32 fields are accepted and the 33rd is refused.
        if (form.m_fields.size() == kMaxFields) {
            return fail("the form has too many fields");
        }
        const auto eq = field.find('=');
        std::string name(field.substr(0, eq));
        std::string value = Decode(field.substr(eq + 1));
        // No field of the app holds one; PostgreSQL and the JSON reader would cut the text
        // there while SQLite keeps it whole.
        if (value.find('\0') != std::string::npos) {
            return fail("the field " + name + " holds a NUL byte");
        }
        // PostgreSQL refuses such a text where SQLite would keep it.
        if (!IsUtf8(value)) {
            return fail("the field " + name + " is not UTF-8");
        }
        if (!form.m_fields.emplace(name, std::move(value)).second) {
            return fail("the form names the field " + name + " twice");
        }
    }
    return form;
}

// The pointer leads into the map, so it is good only as long as this form is.
const std::string* Form::Find(std::string_view name) const {
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : &it->second;
}

}  // namespace cardmath::server
