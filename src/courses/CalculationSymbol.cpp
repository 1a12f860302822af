/*
 * Maps each symbol to a fixed name. None, like a value outside the enum, reaches the last return.
 * The strings are literals, so callers must not free them.
 */
#include "courses/CalculationSymbol.h"

namespace cardmath {

const char* CalculationSymbolName(CalculationSymbol symbol) {
    switch (symbol) {
        case CalculationSymbol::Plus:
            return "Plus";
        case CalculationSymbol::Substract:
            return "Substract";
        case CalculationSymbol::Multiply:
            return "Multiply";
        case CalculationSymbol::Divide:
            return "Divide";
        case CalculationSymbol::Equal:
            return "Equal";
        case CalculationSymbol::None:
            break;
    }
    return "None";
}

}  // namespace cardmath
