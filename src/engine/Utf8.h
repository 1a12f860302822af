#pragma once

#include <string_view>
#include <vector>

namespace engine {

// One character of a UTF-8 text: its code point and its bytes.
struct Utf8Char {
    char32_t code = 0;
    std::string_view bytes;
};

class Utf8 {
public:
    // The characters of the text; a malformed byte stands for itself.
    static std::vector<Utf8Char> Split(std::string_view text);
};

}  // namespace engine
