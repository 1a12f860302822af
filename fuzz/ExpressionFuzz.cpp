// Any text through the expression evaluator: no crash, no overflow trap, the same answer
// twice, and a plain sum of small numbers evaluates to its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "courses/CalculateStringExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::int32_t first = 0;
    std::int32_t second = 0;
    bool ok = cardmath::CalculateStringExpression::Calculate(text, first);
    if (cardmath::CalculateStringExpression::Calculate(text, second) != ok || first != second)
        std::abort();
    // A sum built from the input's bytes as one-digit numbers must come out exactly.
    if (size > 0 && size < 40) {
        std::string sum;
        int expected = 0;
        for (std::size_t i = 0; i < size; ++i) {
            int digit = data[i] % 10;
            expected += digit;
            if (i)
                sum += '+';
            sum += static_cast<char>('0' + digit);
        }
        std::int32_t value = 0;
        if (!cardmath::CalculateStringExpression::Calculate(sum, value) || value != expected)
            std::abort();
    }
    return 0;
}
