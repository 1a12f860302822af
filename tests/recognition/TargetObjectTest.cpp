/*
 * Pins down how the recogniser's raw array becomes items, labels and a change decision. The array
 * starts with a count, followed by that many codes; the parsers turn each code into a type, value
 * and text, or refuse the whole array when the count does not fit. IsChanged then compares two
 * parsed lists. The tests use plain arrays, without engine or camera.
 */
#include "recognition/TargetObject.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace cardmath {
namespace {

using Type = TargetObject::TargetObjectType;
using Value = TargetObject::TargetValue;

// A 128-element result array as the recogniser leaves it: count, codes, then stale codes.
std::array<std::int32_t, 128> Result(std::vector<std::int32_t> head, std::int32_t filler = 99) {
    std::array<std::int32_t, 128> a;
    // The filler 99 is itself a valid number code, so a parser that read past the count would
    // yield extra items instead of passing unnoticed.
    a.fill(filler);
    // The length of head is not checked here, so callers must keep it within 128 values.
    for (std::size_t i = 0; i < head.size(); ++i)
        a[i] = head[i];
    return a;
}

struct CodeCase {
    std::int32_t code;
    Type type;
    std::int32_t value;
    const char* str;
};

TEST(TargetObjectTest, EachCodeBecomesItsItem) {
    // Codes from 0 up are numbers as they stand. -11 to -19 are points with value -code - 10, so
    // -15 gives 5. Other negative codes are symbols with value -code - 20, so -21 gives 1 and -10
    // gives -10; only values 1 to 5 have a text. INT_MIN gives 2147483648 - 20 = INT_MAX - 19,
    // though its negation does not fit in 32 bits.
    const CodeCase cases[] = {
        {0, Type::Number, 0, "0"},    {7, Type::Number, 7, "7"},
        {12, Type::Number, 12, "12"}, {-11, Type::Point, 1, "1"},
        {-15, Type::Point, 5, "5"},   {-19, Type::Point, 9, "9"},
        {-21, Type::Symbol, 1, "+"},  {-22, Type::Symbol, 2, "-"},
        {-23, Type::Symbol, 3, "*"},  {-24, Type::Symbol, 4, "/"},
        {-25, Type::Symbol, 5, "="},  {-20, Type::Symbol, 0, ""},
        {-10, Type::Symbol, -10, ""}, {-1, Type::Symbol, -19, ""},
        {-26, Type::Symbol, 6, ""},   {INT_MIN, Type::Symbol, INT_MAX - 19, ""},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        const auto list = TargetObject::ParseObjectValue(Result({1, c.code}));
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0].type, c.type);
        EXPECT_EQ((*list)[0].value, c.value);
        EXPECT_EQ((*list)[0].str, c.str);
    }
}

TEST(TargetObjectTest, ListKeepsArrayOrderAndReadsOnlyTheCount) {
    // The count of 3 covers 7, -21 and 12; the -25 and 4 behind them must be ignored.
    const auto list = TargetObject::ParseObjectValue(Result({3, 7, -21, 12, -25, 4}));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].str, "7");
    EXPECT_EQ((*list)[1].str, "+");
    EXPECT_EQ((*list)[2].str, "12");
    EXPECT_EQ((*list)[2].type, Type::Number);

    // A zero or negative count is an empty list, not a refusal, so callers can tell a bare pad
    // from a bad array.
    for (std::int32_t count : {0, -1, -128, INT_MIN}) {
        const auto empty = TargetObject::ParseObjectValue(Result({count, 5, 6}));
        ASSERT_TRUE(empty.has_value()) << count;
        EXPECT_TRUE(empty->empty()) << count;
    }
}

TEST(TargetObjectTest, CountPastTheArrayIsRefusedWithoutReadingPastIt) {
    // 127 items fill the array exactly; 128 or more would read beyond it.
    auto full = Result({127}, -21);
    const auto list = TargetObject::ParseObjectValue(full);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), 127u);
    // INT_MAX is included because a bound check that adds 1 to the count would overflow on it.
    for (std::int32_t count : {128, 129, INT_MAX}) {
        EXPECT_FALSE(TargetObject::ParseObjectValue(Result({count})).has_value()) << count;
        EXPECT_FALSE(TargetObject::ParseObject(Result({count})).has_value()) << count;
    }
    // A shorter view is bounded by its own size.
    const std::array<std::int32_t, 3> shortArray{3, 1, 2};
    // Three elements hold the count and two codes, so a count of 3 needs one element too many.
    EXPECT_FALSE(TargetObject::ParseObjectValue(shortArray).has_value());
}

TEST(TargetObjectTest, ParsesGiveDistinctRecords) {
    const auto data = Result({2, 3, -21});
    auto first = *TargetObject::ParseObjectValue(data);
    const auto second = *TargetObject::ParseObjectValue(data);
    EXPECT_FALSE(TargetObject::IsChanged(first, second));
    first[0].value = 40;  // a course rewrites values in place
    EXPECT_EQ(second[0].value, 3);
    // A fresh parse still gives 3, so the rewrite did not reach the source array either.
    EXPECT_EQ(TargetObject::ParseObjectValue(data)->at(0).value, 3);
}

TEST(TargetObjectTest, DiagnosticLabels) {
    const auto labels = TargetObject::ParseObject(Result({7, 12, -21, -22, -23, -24, -25, -13}));
    ASSERT_TRUE(labels.has_value());
    const std::vector<std::string> expected = {"12",   "加号",   "减号", "乘号",
                                               "除号", "等于号", "点数3"};
    EXPECT_EQ(*labels, expected);
    // Codes without a label are left out, not returned as empty strings: two items give an empty
    // list that still has a value.
    EXPECT_TRUE(TargetObject::ParseObject(Result({2, -20, -30}))->empty());
}

TEST(TargetObjectTest, ChangeRule) {
    const Value n3{Type::Number, 3, "3"};
    // Same type and value as n3 with another text: the comparison must ignore str.
    const Value n3OtherText{Type::Number, 3, "three"};
    const Value p3{Type::Point, 3, "3"};
    const Value plus{Type::Symbol, 1, "+"};
    struct Case {
        std::vector<Value> previous, next;
        bool changed;
    };
    // Order, type and length count as changes. n3 and p3 share value and text, so only the type
    // tells them apart.
    const Case cases[] = {
        {{}, {}, false},
        {{n3, plus}, {n3, plus}, false},
        {{n3}, {n3OtherText}, false},
        {{n3, plus}, {plus, n3}, true},
        {{n3}, {p3}, true},
        {{n3}, {n3, plus}, true},
        {{n3}, {}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TargetObject::IsChanged(cases[i].previous, cases[i].next), cases[i].changed) << i;
}

}  // namespace
}  // namespace cardmath
