/*
 * Pins down the integer evaluator on strings through tables: the success flag and the written
 * value, the cutting of tokens, the operator priorities, and the flags that report what happened
 * on the way to the result. Calculate returns success and writes its value through a reference, so
 * the tests also check what a failed call leaves there.
 */
#include "courses/CalculateStringExpression.h"

#include <gtest/gtest.h>

#include <climits>

namespace cardmath {
namespace {

struct ExpressionCase {
    const char* expression;
    bool ok;
    int32_t result;  // the value written, or the untouched start value 99
};

TEST(CalculateStringExpression, EvaluatesIntegerArithmeticAsSpecified) {
    // Less obvious rows: division cuts toward zero, so -7/2 is -3; dividing by zero succeeds with
    // 0; spaces vanish before digits are read, so "3 4" is 34; function names are accepted but
    // leave their argument as it was, so abs(-2) stays -2.
    const ExpressionCase cases[] = {
        {"3+4*2", true, 11},
        {"(3+4)*2", true, 14},
        {"10-4-3", true, 3},
        {"7/2", true, 3},
        {"-7/2", true, -3},
        {"-3*2", true, -6},
        {"2*-3", true, -6},
        {"--3", true, 3},
        {"+5", true, 5},
        {"5/0", true, 0},
        {"3 + 4", true, 7},
        {"3 4", true, 34},
        {"sin(3)", true, 3},
        {"abs(-2)", true, -2},
        {"-(2+3)*2", true, -10},
        {"12+3=15", false, 99},  // "=" is no token
        {"3.5+1", false, 99},
        {"1..2", false, 99},
        {"(3+4", false, 99},
        {"3+4)", false, 99},
        {"2^3", false, 99},
        {"3a", false, 99},
        {"", false, 99},
        {"   ", false, 99},
        {".", false, 99},
        {"SIN(3)", false, 99},
        {"3+", false, 99},
        {"99999999999", false, 99},
        {"3(4)", false, 4},  // two values left: the top is written, false returned
        {"2147483647+1", true, INT_MIN},
    };
    for (const ExpressionCase& c : cases) {
        // Set afresh for each row; no successful row yields 99, so finding it afterwards means
        // nothing was written.
        int32_t result = 99;
        EXPECT_EQ(CalculateStringExpression::Calculate(c.expression, result), c.ok) << c.expression;
        EXPECT_EQ(result, c.result) << c.expression;
    }
}

// GetItemString takes one token from the front and gives an empty string when none starts there. A
// known priority does not mean that Calculate supports the operator: "^" has 16 here, yet "2^3"
// fails above.
TEST(CalculateStringExpression, TokensAndPriorities) {
    EXPECT_EQ(CalculateStringExpression::GetItemString("asin(1)"), "asin");
    EXPECT_EQ(CalculateStringExpression::GetItemString("sqrt4"), "sqrt");
    EXPECT_EQ(CalculateStringExpression::GetItemString("ln2"), "ln");
    EXPECT_EQ(CalculateStringExpression::GetItemString("12.5+1"), "12.5");
    EXPECT_EQ(CalculateStringExpression::GetItemString(")"), ")");
    EXPECT_EQ(CalculateStringExpression::GetItemString(".+"), "");
    EXPECT_EQ(CalculateStringExpression::GetItemString("x"), "");
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("n"), 2);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("max"), 2);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("&&"), 6);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority(">="), 10);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("%"), 14);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("^"), 16);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("("), 18);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("@"), 1);
    EXPECT_EQ(CalculateStringExpression::GetOperatorPriority("?"), 0);
    EXPECT_EQ(CalculateStringExpression::GetDecimalPointCount("1.2.3"), 2);
}

// The flags cover intermediate values, not just the final one. In (7/2)*2 the division drops a
// remainder although 3*2 = 6 is whole, and -3+9 counts as negative because -3 comes before the sum
// 6. Dividing by zero counts as inexact while the call still succeeds.
TEST(CalculateStringExpression, TellsInexactDivisionsAndNegativeSteps) {
    struct StepsCase {
        const char* expression;
        bool inexactDivision;
        bool negative;
    };
    const StepsCase cases[] = {
        {"8/4+1", false, false},   {"7/2", true, false},     {"3/0", true, false},
        {"2*(9/3)", false, false}, {"(7/2)*2", true, false},  // whole in the end, not on the way
        {"3-5+4", false, true},  // the result is whole, the step before it is not
        {"5-5", false, false},     {"2-7", false, true},     {"-3+9", false, true},
    };
    for (const StepsCase& c : cases) {
        int32_t result = 0;
        // A fresh object per row keeps flags raised by an earlier row out of this one.
        CalculateStringExpression::Steps steps;
        EXPECT_TRUE(CalculateStringExpression::Calculate(c.expression, result, steps))
            << c.expression;
        EXPECT_EQ(steps.inexactDivision, c.inexactDivision) << c.expression;
        EXPECT_EQ(steps.negative, c.negative) << c.expression;
    }
}

}  // namespace
}  // namespace cardmath
