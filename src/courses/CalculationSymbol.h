#pragma once

#include <cstdint>

namespace cardmath {

// An operation symbol; a symbol card's value is its CalculationSymbol + 1.
enum class CalculationSymbol : int32_t {
    Plus = 0,
    Substract = 1,
    Multiply = 2,
    Divide = 3,
    Equal = 4,
    None = 5,
};

// "Plus", "Substract", … as the display names its symbol objects.
const char* CalculationSymbolName(CalculationSymbol symbol);

}  // namespace cardmath
