/*
 * Tests a proposed name against the rules in a fixed order and hands back the text of the first
 * one it breaks.
 */
#include "AccountName.h"

#include "Form.h"

namespace cardmath::server {

std::string AccountName::Problem(const std::string& name) {
    // The length counts bytes, not letters: sixteen four-byte UTF-8 characters already fill the
    // 64.
    if (name.empty() || name.size() > 64) {
        return "a name has 1 to 64 bytes";
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return "a name cannot start or end with a blank";
    }
    if (!Form::IsUtf8(name)) {
        return "a name must be UTF-8";
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '&' || c == '=' || c == '%') {
            return "a name cannot hold control characters, '&', '=' or '%'";
        }
    }
    return {};
}

}  // namespace cardmath::server
