/*
 * Turns question templates into concrete arithmetic and works out their unknown. Normalize is the
 * way in: it strips spaces, fills each "r(min,max)" with a random number and redraws while
 * IsWholeDraw objects, then falls back to a counted search and at last to the minimums.
 * IsWholeDraw relies on SolveFormula, which cuts the equation into pieces and moves the known
 * terms to the other side, leaving GetA to undo a remaining factor or divisor. The random, counted
 * and minimum fillings share FillPlaceholders and differ only in how they pick a number.
 */
#include "courses/ArithmeticQuestion.h"

#include "courses/CalculateStringExpression.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <set>

namespace cardmath {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads leading digits and ignores the rest, so "4=12" gives 4. Text without a number, or one too
// large, gives 0.
int32_t ToInt(std::string_view s) {
    int32_t value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

// Finds the first "r(<digits>,<digits>)" at or after `from`; returns its start or npos.
size_t FindPlaceholder(std::string_view s, size_t from, size_t& end, int32_t& lo, int32_t& hi) {
    // A "r(" that does not complete the pattern is skipped and the search goes on behind it. The
    // out parameters are written only on a match.
    for (size_t i = s.find("r(", from); i != std::string_view::npos; i = s.find("r(", i + 1)) {
        size_t p = i + 2;
        size_t a = p;
        while (p < s.size() && IsDigit(s[p]))
            ++p;
        if (p == a || p >= s.size() || s[p] != ',')
            continue;
        size_t b = ++p;
        while (p < s.size() && IsDigit(s[p]))
            ++p;
        if (p == b || p >= s.size() || s[p] != ')')
            continue;
        // In "r(1,10)" a is 2, b is 4 and p stops at 6: the minimum is the 1 character before the
        // comma, the maximum the 2 characters before the bracket, and end is 7.
        lo = ToInt(s.substr(a, b - 1 - a));
        hi = ToInt(s.substr(b, p - b));
        end = p + 1;
        return i;
    }
    return std::string_view::npos;
}

int32_t Evaluate(const std::string& text) {
    int32_t value = 0;  // callers start at 0 and ignore the success flag
    CalculateStringExpression::Calculate(text, value);
    return value;
}

// Every placeholder replaced by pick(index, min, max). Always the first match of what is
// left, so a drawn number never forms a new match that is drawn again out of order.
template <class Pick>
std::string FillPlaceholders(std::string_view quesStr, Pick pick) {
    std::string text(quesStr);
    size_t end = 0;
    int32_t lo = 0;
    int32_t hi = 0;
    int index = 0;
    for (size_t at = FindPlaceholder(text, 0, end, lo, hi); at != std::string::npos;
         at = FindPlaceholder(text, 0, end, lo, hi)) {
        // The text changes length here, so the next search starts over from 0. This also resolves
        // nested ranges: "r(1,r(2,5))" with 3 drawn becomes "r(1,3)", which is drawn next.
        text.replace(at, end - at, std::to_string(pick(index++, lo, hi)));
    }
    return text;
}

// Sound values counting up from every minimum, the last placeholder fastest; none when no
// such values exist within a bounded number of combinations.
std::optional<std::string> FirstWholeDraw(const std::string& text) {
    constexpr int64_t kMaxCombinations = 5000;  // the shipped questions have at most 500
    std::vector<std::pair<int32_t, int32_t>> ranges;
    FillPlaceholders(text, [&](int, int32_t lo, int32_t hi) {
        ranges.emplace_back(lo, hi);
        return lo;
    });
    int64_t combinations = 1;
    for (auto [lo, hi] : ranges) {
        // The maximum is not drawn, so r(1,3) has the two values 1 and 2. An empty or reversed
        // range counts as one value, its minimum.
        combinations *= std::max<int64_t>(1, int64_t{hi} - lo);
        // Checked after every factor, which keeps the 64-bit product from overflowing.
        if (combinations > kMaxCombinations)
            return std::nullopt;
    }
    for (int64_t c = 0; c < combinations; ++c) {
        std::vector<int32_t> values(ranges.size());
        int64_t rest = c;
        // Splits c into one digit per range, from the last. With r(1,3)+r(5,8) the sizes are 2 and
        // 3, so c = 4 gives 5 + 4 % 3 = 6, then 1 + 1 % 2 = 2, and the text is "2+6".
        for (size_t i = ranges.size(); i-- > 0;) {
            int64_t size = std::max<int64_t>(1, int64_t{ranges[i].second} - ranges[i].first);
            values[i] = static_cast<int32_t>(ranges[i].first + rest % size);
            rest /= size;
        }
        std::string drawn = FillPlaceholders(text, [&](int i, int32_t lo, int32_t) {
            return i < static_cast<int>(values.size()) ? values[i] : lo;
        });
        if (ArithmeticQuestion::IsWholeDraw(drawn))
            return drawn;
    }
    return std::nullopt;
}

// One warning per question text, not one per question shown; the memory of texts is
// bounded, since downloaded content can hold any number of them.
void WarnOnce(const std::string& text) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard lock(mutex);
    // After clearing, a text seen earlier can be logged once more.
    if (warned.size() >= 256)
        warned.clear();
    if (warned.insert(text).second)
        engine::Log::Warning(
            "Arithmetic: \"", text,
            "\" has no draw with whole, non-negative values; its minimums are used");
}

}  // namespace

std::string ArithmeticQuestion::GenerateRadomValue(std::string_view quesStr) {
    return FillPlaceholders(
        quesStr, [](int, int32_t lo, int32_t hi) { return engine::Random::Range(lo, hi); });
}

// The result can differ from call to call, so a caller must keep the returned text instead of
// normalizing the template again.
std::string ArithmeticQuestion::Normalize(std::string_view quesStr) {
    std::string text;
    // Spaces go first, because FindPlaceholder would not recognize "r(1, 5)".
    for (char c : quesStr)
        if (c != ' ')
            text.push_back(c);
    for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
        std::string drawn = GenerateRadomValue(text);
        if (IsWholeDraw(drawn))
            return drawn;
    }
    if (std::optional<std::string> drawn = FirstWholeDraw(text))
        return *drawn;
    WarnOnce(text);
    return FillPlaceholders(text, [](int, int32_t lo, int32_t) { return lo; });
}

bool ArithmeticQuestion::IsWholeDraw(std::string_view question) {
    std::string text(question);
    std::optional<int32_t> a;
    if (text.find('a') != std::string::npos) {
        a = SolveFormula(text);
        if (a && *a < 0)
            return false;
        if (a) {
            // Searching on from the same position is enough, since a digit now stands there.
            for (size_t at = text.find('a'); at != std::string::npos; at = text.find('a', at))
                text.replace(at, 1, std::to_string(*a));
        }
    }
    // Sides that are no arithmetic (an unknown left unsolved, an operator place) are not
    // judged here.
    std::vector<int32_t> values;
    size_t start = 0;
    // Runs one step past the end so that the last side is handled like one closed by "=".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '=')
            continue;
        std::string_view side = std::string_view(text).substr(start, i - start);
        start = i + 1;
        if (side.empty())
            continue;
        int32_t value = 0;
        CalculateStringExpression::Steps steps;
        bool evaluated = CalculateStringExpression::Calculate(side, value, steps);
        // Looks at the steps inside a side as well as its value: "3-5+4" ends at 2 but passes
        // through -2, which cards without negative numbers cannot show.
        if (steps.inexactDivision || steps.negative)
            return false;
        if (evaluated)
            values.push_back(value);
    }
    // A solved unknown that does not make both sides equal has no whole value ("2*a=7").
    if (a && values.size() == 2 && values[0] != values[1])
        return false;
    return true;
}

// Cuts the text at the separators and keeps them as pieces: "3+a=7" is marked as "3@+@a@=@7" and
// gives 3, +, a, =, 7. Values sit at even indexes and separators at odd ones, which SolveFormula
// relies on. A leading separator leaves an empty first piece.
std::optional<std::vector<std::string>> ArithmeticQuestion::GetStringsWithSpitStrs(
    std::string_view str, const std::vector<std::string>& splits) {
    if (str.empty())
        return std::nullopt;
    std::string text(str);
    for (const std::string& sep : splits) {
        // An empty separator would match everywhere without moving i forward.
        if (sep.empty())
            continue;
        std::string marked;
        for (size_t i = 0; i < text.size();) {
            if (text.compare(i, sep.size(), sep) == 0) {
                marked += "@" + sep + "@";
                i += sep.size();
            } else {
                marked.push_back(text[i++]);
            }
        }
        text = std::move(marked);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Solves one term for "a", given the value the whole term must have. Forms it does not handle give
// -1, which IsWholeDraw rejects as negative.
int32_t ArithmeticQuestion::GetA(const std::optional<std::vector<std::string>>& aStrsTmp,
                                 int32_t resultTmp) {
    if (!aStrsTmp)
        return -1;
    const auto& t = *aStrsTmp;
    if (t.size() == 1)
        return resultTmp;
    if (t.size() == 2)
        return -1;
    if (t[1] == "*") {
        int32_t factor = 0;
        if (t[0] == "a")
            factor = ToInt(t[2]);
        else if (t[2] == "a")
            factor = ToInt(t[0]);
        else
            return -1;
        // The division drops any remainder: "2*a=7" gives 3. IsWholeDraw finds this out by putting
        // it back, as 2*3 is not 7.
        return factor == 0 ? 0 : resultTmp / factor;
    }
    if (t[1] == "/") {
        if (t[0] == "a")  // wraps around in 32 bits like the evaluator, never overflows
            return static_cast<int32_t>(static_cast<uint32_t>(resultTmp) *
                                        static_cast<uint32_t>(ToInt(t[2])));
        // With "a" as the divisor, 12/a = 3 gives 12 / 3 = 4. A result of 0 returns 0 to avoid
        // dividing by it.
        if (t[2] == "a")
            return resultTmp == 0 ? 0 : ToInt(t[0]) / resultTmp;
        return -1;
    }
    return -1;
}

std::optional<int32_t> ArithmeticQuestion::SolveFormula(std::string_view question) {
    auto cut = GetStringsWithSpitStrs(question, {"+", "-", "="});
    if (!cut)
        return std::nullopt;
    const std::vector<std::string>& t = *cut;  // entry k of the rules is t[k - 1]
    const size_t n = t.size();
    const std::vector<std::string> factors = {"*", "/"};
    // The cut holds at least one piece, so this index is valid. With the unknown alone at the end,
    // as in "3+4=a", the left side is simply evaluated.
    if (t[n - 1] == "a") {
        size_t lastEqual = question.rfind('=');
        if (lastEqual == std::string_view::npos)
            return std::nullopt;
        return Evaluate(std::string(question.substr(0, lastEqual)));
    }
    if (t[0].find('a') != std::string::npos) {
        std::string right = t[n - 1];
        // Moves the terms between the first one and the "=" to the right with their signs turned:
        // "a*2-4=6" becomes "6+4", and GetA then solves a*2 = 10 as 5.
        for (size_t k = 1; k + 2 < n; ++k) {
            std::string piece = t[k];
            if (piece == "+")
                piece = "-";
            else if (piece == "-")
                piece = "+";
            right += piece;
        }
        return GetA(GetStringsWithSpitStrs(t[0], factors), Evaluate(right));
    }
    // The unknown is in the second term: "3+a=10" evaluates "10-3" to 7, and "10-a=4" evaluates
    // "10-4" to 6. Other shapes fall through and count as unsolved.
    if (n >= 3 && t[2].find('a') != std::string::npos) {
        const std::string z = n >= 5 ? t[4] : std::string();
        if (t[1] == "+")
            return GetA(GetStringsWithSpitStrs(t[2], factors), Evaluate(z + "-" + t[0]));
        if (t[1] == "-")
            return GetA(GetStringsWithSpitStrs(t[2], factors), Evaluate(t[0] + "-" + z));
    }
    return std::nullopt;
}

std::vector<int32_t> ArithmeticQuestion::SplitNumbers(std::string_view expression) {
    std::vector<int32_t> numbers;
    size_t start = 0;
    for (size_t i = 0; i <= expression.size(); ++i) {
        // The end test must come first, as it keeps the index in range. The result has at least
        // one entry: empty text gives {0}.
        if (i == expression.size() ||
            std::string_view("+-*/").find(expression[i]) != std::string_view::npos) {
            numbers.push_back(ToInt(expression.substr(start, i - start)));
            start = i + 1;
        }
    }
    return numbers;
}

}  // namespace cardmath
