/*
 * Checks the rules that turn recognised cards into a number, a way to show it, a showing time and
 * the clips to speak. They are static functions called directly, so no engine or harness is
 * needed. A card list is first reduced to one shortened value, and the other rules then work from
 * a value.
 */
#include "courses/NumRecogRules.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using Type = TargetObject::TargetObjectType;

// The last digit is dropped until the value is at most 100: 1010 becomes 101, which is still too
// large, and then 10. 100 itself stays.
TEST(NumRecogRules, ValuesAbove100AreShortenedByTens) {
    for (auto [in, out] : std::vector<std::pair<int, int>>{
             {123, 12}, {1000, 100}, {1010, 10}, {100, 100}, {101, 10}, {7, 7}, {0, 0}})
        EXPECT_EQ(NumRecogRules::Shorten(in), out) << in;
}

TEST(NumRecogRules, OnlyTheFirstNumberOrDotCardIsRead) {
    const std::vector<TargetObject::TargetValue> pad = {
        {Type::Symbol, 1, "+"}, {Type::Number, 123, "123"}, {Type::Point, 4, "4"}};
    // The symbol in front is passed over, the number is kept as 12, and the dot card after it is
    // ignored.
    auto kept = NumRecogRules::GetSupportsResult(pad);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].type, Type::Number);
    EXPECT_EQ(kept[0].value, 12);
    EXPECT_EQ(pad[1].value, 123) << "the detector's list is never changed";
    EXPECT_TRUE(NumRecogRules::GetSupportsResult({{Type::Symbol, 5, "="}}).empty());
    EXPECT_EQ(NumRecogRules::GetSupportsResult({{Type::Point, 9, "9"}})[0].value, 9);
}

TEST(NumRecogRules, ThingsUpTo20ThenDotsAndTheSpokenPieces) {
    struct Case {
        int32_t value;
        NumRecogRules::Show show;
        float duration;
    };
    // Each unit takes 0.1 s, up to 2 s: 7 gives 0.7, while 20, 21 and 100 all give 2. Both sides
    // of the change from things to dots, 20 and 21, are tried.
    for (const Case& c :
         {Case{0, NumRecogRules::Show::ZeroClip, 0}, Case{1, NumRecogRules::Show::Things, 0.1f},
          Case{20, NumRecogRules::Show::Things, 2}, Case{21, NumRecogRules::Show::Dots, 2},
          Case{100, NumRecogRules::Show::Dots, 2}, Case{7, NumRecogRules::Show::Things, 0.7f}}) {
        EXPECT_EQ(NumRecogRules::ShowFor(c.value), c.show) << c.value;
        EXPECT_NEAR(NumRecogRules::Duration(c.value), c.duration, 1e-6) << c.value;
    }
    // Before a thing, 2 uses the piece "2-1" instead of the plain number. 12 is one piece, but 25
    // is spoken as 20 and 5.
    EXPECT_EQ(NumRecogRules::Speech(2, true, "w001"),
              (std::vector<std::string>{"Numbers1/2-1", "Things/w001"}));
    EXPECT_EQ(NumRecogRules::Speech(12, true, "w010"),
              (std::vector<std::string>{"Numbers1/12", "Things/w010"}));
    EXPECT_EQ(NumRecogRules::Speech(25, false, "w001"),
              (std::vector<std::string>{"Numbers1/20", "Numbers1/5"}));
    EXPECT_EQ(NumRecogRules::Speech(7, true, ""), (std::vector<std::string>{"Numbers1/7"}));
}

}  // namespace
}  // namespace cardmath
