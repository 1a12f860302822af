#include "courses/ArithmeticQuestion.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace cardmath {
namespace {

TEST(ArithmeticQuestion, SolvesTheUnknownOfFormulaQuestions) {
    struct Case {
        const char* question;
        std::optional<int32_t> a;
    };
    const Case cases[] = {
        {"a+3=7", 4},
        {"9-a=4", 5},
        {"2*a+3=11", 4},
        {"8/a+1=5", 2},
        {"a/2+1=5", 8},
        {"3+4=a", 7},
        {"a-3=5", 8},
        {"2+a=6", 4},
        {"a*4=20", 5},
        {"24/a=6", 4},
        {"a/3=4", 12},
        {"3*a-2=10", 4},
        {"(2+3)*4=a", 20},
        {"3b4=7", std::nullopt},    // only an operator place: nothing to solve
        {"1+2+a=6", std::nullopt},  // unknown in the third term: no rule for it
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArithmeticQuestion::SolveFormula(c.question), c.a) << c.question;
}

TEST(ArithmeticQuestion, CutsIntoTermsAndSeparators) {
    using List = std::vector<std::string>;
    EXPECT_EQ(ArithmeticQuestion::GetStringsWithSpitStrs("3+a=7", {"+", "-", "="}),
              (List{"3", "+", "a", "=", "7"}));
    EXPECT_EQ(ArithmeticQuestion::GetStringsWithSpitStrs("-3+4", {"+", "-"}),
              (List{"", "-", "3", "+", "4"}));
    EXPECT_EQ(ArithmeticQuestion::GetStringsWithSpitStrs("", {"+"}), std::nullopt);
    EXPECT_EQ(ArithmeticQuestion::GetA(std::nullopt, 5), -1);
    EXPECT_EQ(ArithmeticQuestion::GetA(List{"a"}, 5), 5);
    EXPECT_EQ(ArithmeticQuestion::GetA(List{"a", "*"}, 5), -1);
    EXPECT_EQ(ArithmeticQuestion::GetA(List{"0", "*", "a"}, 5), 0);
    EXPECT_EQ(ArithmeticQuestion::GetA(List{"6", "/", "a"}, 0), 0);
    EXPECT_EQ(ArithmeticQuestion::GetA(List{"6", "%", "a"}, 2), -1);
    // A product past the 32-bit range wraps around, as the evaluator's arithmetic does.
    EXPECT_EQ(ArithmeticQuestion::GetA(List{"a", "/", "3"}, 1000000000), -1294967296);
    EXPECT_EQ(ArithmeticQuestion::SplitNumbers("12+3*4"), (std::vector<int32_t>{12, 3, 4}));
}

TEST(ArithmeticQuestion, PlaceholdersAreIndependentDrawsFromHalfOpenRanges) {
    engine::Random::InitState(3);
    std::set<int> first;
    std::set<int> second;
    for (int i = 0; i < 300; ++i) {
        std::string q = ArithmeticQuestion::Normalize("r(3, 8) + r(1,3) = a");
        auto plus = q.find('+');
        ASSERT_NE(plus, std::string::npos) << q;
        ASSERT_EQ(q.substr(q.find('=')), "=a") << q;
        first.insert(std::stoi(q.substr(0, plus)));
        second.insert(std::stoi(q.substr(plus + 1)));
    }
    EXPECT_EQ(first, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(second, (std::set<int>{1, 2}));
    // Spaces stay when only the placeholders are replaced; a broken placeholder stays as is.
    EXPECT_EQ(ArithmeticQuestion::GenerateRadomValue("r(4,5) + r(x,2)"), "4 + r(x,2)");
}

TEST(ArithmeticQuestion, DrawsOnlyWholeNonNegativeQuestions) {
    struct DrawCase {
        const char* question;
        std::set<std::string> drawn;  // every draw the generator may give, and no other
    };
    const DrawCase cases[] = {
        {"r(1,3)+r(1,3)=a", {"1+1=a", "1+2=a", "2+1=a", "2+2=a"}},  // nothing to refuse
        {"r(1,7)/r(2,4)=a", {"2/2=a", "3/3=a", "4/2=a", "6/2=a", "6/3=a"}},
        {"r(1,4)-r(1,4)=", {"1-1=", "2-1=", "2-2=", "3-1=", "3-2=", "3-3="}},
        // 1-2+5 and 1-3+5 end whole, but the step before is below zero
        {"r(1,3)-r(2,4)+5=a", {"2-2+5=a"}},
        // the unknown must come out whole and not below zero
        {"r(1,4)*a=r(5,7)", {"1*a=5", "1*a=6", "2*a=6", "3*a=6"}},
        {"r(1,4)+a=r(2,4)", {"1+a=2", "1+a=3", "2+a=2", "2+a=3", "3+a=3"}},
        {"r(8,10)/a=4", {"8/a=4"}},
        // one sound value in a thousand: found even when the random draws all miss it
        {"r(1,1000)-r(999,1000)=a", {"999-999=a"}},
    };
    engine::Random::InitState(11);
    for (const DrawCase& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(ArithmeticQuestion::Normalize(c.question));
        EXPECT_EQ(seen, c.drawn) << c.question;
    }
}

TEST(ArithmeticQuestion, AQuestionWithNoSoundDrawTakesItsMinimumsAndSaysSoOnce) {
    engine::LogCapture log;
    engine::Random::InitState(5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ArithmeticQuestion::Normalize("r(1,3) - r(5,7) = a"), "1-5=a");
    EXPECT_EQ(log.Count("no draw with whole, non-negative values", engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace cardmath
