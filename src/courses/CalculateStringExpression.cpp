/*
 * Evaluates infix text in two passes. Calculate drops spaces, cuts tokens with GetItemString and
 * reorders them to postfix through an operator stack ranked by GetOperatorPriority. Evaluate then
 * runs the postfix on a value stack and notes in Steps what it met. Signs are renamed "p" and "n"
 * in the first pass, so the second can tell them from addition and subtraction.
 */
#include "courses/CalculateStringExpression.h"

#include <array>
#include <charconv>
#include <vector>

namespace cardmath {

namespace {

constexpr std::array<std::string_view, 3> kFourLetterNames = {"asin", "acos", "sqrt"};
constexpr std::array<std::string_view, 7> kThreeLetterNames = {"sin", "cos", "exp", "log",
                                                               "abs", "ctg", "atg"};
constexpr std::array<std::string_view, 2> kTwoLetterNames = {"ln", "tg"};

bool IsDigitOrPoint(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool IsNumberToken(std::string_view t) {
    return !t.empty() && IsDigitOrPoint(t.front());
}

// Two's-complement wrap-around, as 32-bit integer arithmetic behaves on the device.
int32_t Wrap(int64_t v) {
    // Callers compute in 64 bits and only then cut to the low 32, so 2147483647 + 1 gives
    // -2147483648 without signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

bool Evaluate(const std::vector<std::string>& postfix, int32_t& result,
              CalculateStringExpression::Steps& steps) {
    std::vector<int32_t> stack;
    auto pop = [&stack](int32_t& out) {
        if (stack.empty())
            return false;
        out = stack.back();
        stack.pop_back();
        return true;
    };
    for (const std::string& token : postfix) {
        if (IsNumberToken(token)) {
            // The tokenizer lets a decimal point through, but values here are whole, so "1.5"
            // fails.
            if (token.find('.') != std::string::npos)
                return false;
            int32_t value = 0;
            // A literal beyond the 32-bit range is refused, not wrapped: 2147483648 fails, even
            // behind a minus sign, because the sign is a token of its own.
            auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
            if (ec != std::errc() || end != token.data() + token.size())
                return false;
            stack.push_back(value);
            continue;
        }
        if (CalculateStringExpression::GetOperatorPriority(token) == 2) {
            if (token == "n") {
                if (stack.empty())
                    return false;
                stack.back() = Wrap(-static_cast<int64_t>(stack.back()));
                steps.negative |= stack.back() < 0;
            }
            continue;  // "p" and the function names leave the value as it is
        }
        // The right operand is on top: "7-2" arrives as 7 2 -, so c is 2 and d is 7.
        int32_t c = 0;
        int32_t d = 0;
        if (!pop(c) || !pop(d))
            return false;
        if (token == "+") {
            stack.push_back(Wrap(int64_t{d} + c));
        } else if (token == "-") {
            stack.push_back(Wrap(int64_t{d} - c));
        } else if (token == "*") {
            stack.push_back(Wrap(int64_t{d} * c));
        } else if (token == "/") {
            // Division by zero does not fail; it yields 0 and sets the flag. 7/2 yields 3 and sets
            // it too. Testing c first keeps the remainder from dividing by zero.
            steps.inexactDivision |= c == 0 || int64_t{d} % c != 0;
            stack.push_back(c == 0 ? 0 : Wrap(int64_t{d} / c));
        }
        // Intermediate values count as well: "3-5+4" ends at 2 but passes through -2, so the flag
        // is set.
        if (!stack.empty() && stack.back() < 0)
            steps.negative = true;
        // Any other two-operand token ("^") consumes both values and pushes nothing.
    }
    // With no value at all, as for "()", result stays untouched. "(1)(2)" leaves two values, so 2
    // is written and false returned.
    int32_t top = 0;
    if (!pop(top))
        return false;
    result = top;
    return stack.empty();
}

}  // namespace

int32_t CalculateStringExpression::GetOperatorPriority(std::string_view op) {
    static constexpr std::array<std::string_view, 17> kPrefix = {
        "p",   "n",  "b",   "sin",  "cos",  "exp", "sqrt", "log", "ln",
        "abs", "tg", "ctg", "asin", "acos", "atg", "min",  "max"};
    for (std::string_view p : kPrefix)
        if (op == p)
            return 2;
    if (op == ",")
        return 4;
    if (op == "&&" || op == "||")
        return 6;
    if (op == "&" || op == "|" || op == "~")
        return 8;
    if (op == "==" || op == "!=" || op == "<=" || op == "<" || op == ">=" || op == ">")
        return 10;
    if (op == "+" || op == "-")
        return 12;
    if (op == "*" || op == "/" || op == "%")
        return 14;
    if (op == "^")
        return 16;
    // Ranks highest, so that pushing a bracket moves no waiting operator to the output.
    if (op == "(")
        return 18;
    if (op == "@")
        return 1;
    return 0;
}

std::string CalculateStringExpression::GetItemString(std::string_view exp) {
    if (exp.empty())
        return {};
    for (std::string_view name : kFourLetterNames)
        if (exp.starts_with(name))
            return std::string(name);
    for (std::string_view name : kThreeLetterNames)
        if (exp.starts_with(name))
            return std::string(name);
    for (std::string_view name : kTwoLetterNames)
        if (exp.starts_with(name))
            return std::string(name);
    if (std::string_view("+-*/^()").find(exp.front()) != std::string_view::npos)
        return std::string(1, exp.front());
    size_t n = 0;
    while (n < exp.size() && IsDigitOrPoint(exp[n]))
        ++n;
    // A lone point is no number. "1.2.3" is returned whole, and Calculate refuses it by its point
    // count.
    if (n == 0 || (n == 1 && exp.front() == '.'))
        return {};
    return std::string(exp.substr(0, n));
}

int32_t CalculateStringExpression::GetDecimalPointCount(std::string_view numbers) {
    int32_t count = 0;
    for (char c : numbers)
        count += c == '.' ? 1 : 0;
    return count;
}

bool CalculateStringExpression::Calculate(std::string_view expSrc, int32_t& expressionRresult) {
    Steps steps;
    return Calculate(expSrc, expressionRresult, steps);
}

bool CalculateStringExpression::Calculate(std::string_view expSrc, int32_t& expressionRresult,
                                          Steps& steps) {
    // Spaces vanish before any token is cut, so "1 2" reads as 12.
    std::string text;
    for (char c : expSrc)
        if (c != ' ')
            text.push_back(c);
    if (text.empty())
        return false;

    std::vector<std::string> output;
    std::vector<std::string> stack;
    // Decides whether "+" or "-" is a sign or joins two operands. A closing bracket leaves it as
    // it was, so in "(3)-2" it is still true and the minus subtracts.
    bool lastWasOperand = false;
    std::string_view rest = text;
    auto popPrefixOperators = [&] {
        while (!stack.empty() && GetOperatorPriority(stack.back()) == 2) {
            output.push_back(stack.back());
            stack.pop_back();
        }
    };
    while (!rest.empty()) {
        std::string token = GetItemString(rest);
        if (token.empty())
            return false;
        rest.remove_prefix(token.size());
        if (IsNumberToken(token)) {
            // A number straight after an operand has no operator between them, as in "(3)4".
            if (lastWasOperand || GetDecimalPointCount(token) > 1)
                return false;
            output.push_back(token);
            // Waiting signs and function names apply to this number before any later operator:
            // "2*-3" becomes 2 3 n *, which gives -6.
            popPrefixOperators();
            lastWasOperand = true;
        } else if (token == "+" || token == "-") {
            if (lastWasOperand) {
                // Operators of equal rank leave too, which makes the order left to right: "8-3-2"
                // becomes 8 3 - 2 - and gives 3.
                while (!stack.empty() && stack.back() != "(" &&
                       GetOperatorPriority(stack.back()) >= 12) {
                    output.push_back(stack.back());
                    stack.pop_back();
                }
                stack.push_back(token);
            } else {
                stack.push_back(token == "+" ? "p" : "n");
            }
            lastWasOperand = false;
        } else if (token == ")") {
            while (true) {
                if (stack.empty())
                    return false;
                std::string top = stack.back();
                stack.pop_back();
                if (top == "(")
                    break;
                output.push_back(top);
            }
            // A sign before the bracket applies to its whole content: "-(2+3)" becomes 2 3 + n,
            // which gives -5.
            popPrefixOperators();
        } else {
            int32_t priority = GetOperatorPriority(token);
            // A function name moves nothing out, because its own operand is still to come.
            if (priority != 2) {
                while (!stack.empty() && stack.back() != "(" &&
                       GetOperatorPriority(stack.back()) >= priority) {
                    output.push_back(stack.back());
                    stack.pop_back();
                }
            }
            stack.push_back(token);
            lastWasOperand = false;
        }
    }
    while (!stack.empty()) {
        // A bracket still on the stack was never closed.
        if (stack.back() == "(")
            return false;
        output.push_back(stack.back());
        stack.pop_back();
    }
    return Evaluate(output, expressionRresult, steps);
}

}  // namespace cardmath
