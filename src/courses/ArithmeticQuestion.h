#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardmath {

// How a question text of the arithmetic level tables becomes a question: random
// placeholders, cutting into terms and solving a formula for its unknown "a".
class ArithmeticQuestion {
public:
    // Spaces removed, then every "r(min,max)" replaced, left to right, by an independent
    // draw from [min, max) of the shared generator. A draw that IsWholeDraw refuses is drawn
    // again (at most kDrawAttempts times); then the first sound values counting up from
    // every minimum are taken, and when none exists the minimums themselves, logged once.
    static std::string Normalize(std::string_view quesStr);
    static constexpr int kDrawAttempts = 300;
    // False when a drawn question needs a division without a whole answer or a value below
    // zero: in a side of "=", in the solved unknown, or in the check of that unknown.
    static bool IsWholeDraw(std::string_view question);
    // Every "r(min,max)" replaced as in Normalize (spaces kept).
    static std::string GenerateRadomValue(std::string_view quesStr);
    // str cut into terms and separators ("3+a=7" with + - = gives 3, +, a, =, 7); none for
    // an empty text. A text that begins with a separator gives an empty first entry.
    static std::optional<std::vector<std::string>> GetStringsWithSpitStrs(
        std::string_view str, const std::vector<std::string>& splits);
    // The unknown inside one term (cut at "*" and "/") whose value must be resultTmp; -1
    // when the term has no shape the solver knows.
    static int32_t GetA(const std::optional<std::vector<std::string>>& aStrsTmp, int32_t resultTmp);
    // The value of "a" in a normalised formula question; none when nothing is solved.
    static std::optional<int32_t> SolveFormula(std::string_view question);
    // The whole numbers of an expression, split at "+", "-", "*", "/" (0 for a piece that is
    // no number).
    static std::vector<int32_t> SplitNumbers(std::string_view expression);
};

}  // namespace cardmath
