#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardmath {

// Evaluates an arithmetic text such as "3+4*2" to a 32-bit integer: tokenizer, operator
// priorities, infix to postfix with an operator stack, and an integer postfix evaluator.
class CalculateStringExpression {
public:
    // True on success, with the value written to expressionRresult. Every failure leaves it
    // unchanged, except values left over on the stack: then the top value is written and
    // false returned.
    static bool Calculate(std::string_view expSrc, int32_t& expressionRresult);
    // What the evaluation met on its way, for callers that must refuse such values.
    struct Steps {
        bool inexactDivision = false;  // a division by zero or with a remainder
        bool negative = false;         // some intermediate value (or the result) below zero
    };
    // As above, also telling what the steps met.
    static bool Calculate(std::string_view expSrc, int32_t& expressionRresult, Steps& steps);
    // Higher binds tighter; 2 marks a prefix operator (a sign or a function name).
    static int32_t GetOperatorPriority(std::string_view op);
    // The first token of exp, or empty when exp is empty or starts with no token.
    static std::string GetItemString(std::string_view exp);
    static int32_t GetDecimalPointCount(std::string_view numbers);
};

}  // namespace cardmath
