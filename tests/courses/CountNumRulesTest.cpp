/*
 * Checks the rules of the counting course without a scene: how an item becomes a list of things
 * with counts, how answer cards add up, and how many questions an unplayed item stands for. The
 * functions are static and take their input as arguments, so plain tables are enough.
 */
#include "courses/CountNumRules.h"

#include <gtest/gtest.h>

#include <array>

namespace cardmath {
namespace {

using Sub = CountNumRules::SubItem;
using Type = TargetObject::TargetObjectType;

// Both strings are comma-separated and paired by position; the other fields keep their defaults.
CountLevelData::ItemInfo Fixed(const std::string& ids, const std::string& counts) {
    CountLevelData::ItemInfo item;
    item.thingsID = ids;
    item.thingsCount = counts;
    return item;
}

TEST(CountNumRules, AFixedItemAsksItsThingsInOrderWithTheirCounts) {
    struct Case {
        CountLevelData::ItemInfo item;
        std::vector<Sub> subs;
    };
    const Case cases[] = {
        {Fixed("w001,w002", "3,4"), {{"w001", 3}, {"w002", 4}}},
        {Fixed("w001,,w002", "3,,4"), {{"w001", 3}, {"w002", 4}}},  // empty entries dropped
        {Fixed("w001,w002", "5"), {{"w001", 5}, {"w002", 0}}},      // a count is missing
        {Fixed("", ""), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountNumRules::FixedSubItems(c.item), c.subs) << c.item.thingsID;
}

TEST(CountNumRules, ARandomItemSplitsTheTotalByTheWeightsAndDropsKindsWithNone) {
    const std::vector<std::string> ids{"w001", "w002", "w003"};
    struct Case {
        int32_t total;
        std::array<int32_t, 3> weights;
        std::vector<Sub> subs;
    };
    // A share is total * weight / sum of weights, cut to a whole number, and the remainder is not
    // handed out: 20 with weights 3, 5, 7 gives 4, 6 and 9, which is 19. The divisor stays 15 when
    // there are fewer ids, so a single id still gets 4.
    const Case cases[] = {
        {3, {3, 3, 7}, {{"w003", 1}}},  // 9/13, 9/13, 21/13: only one question
        {20, {3, 5, 7}, {{"w001", 4}, {"w002", 6}, {"w003", 9}}},
        {10, {5, 5, 5}, {{"w001", 3}, {"w002", 3}, {"w003", 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountNumRules::RandomSubItems(ids, c.total, c.weights), c.subs) << c.total;
    // A group with fewer things than asked gives fewer questions.
    EXPECT_EQ(CountNumRules::RandomSubItems({"w001"}, 20, {3, 5, 7}),
              (std::vector<Sub>{{"w001", 4}}));
}

// Cards add by their whole value, whatever their type: a 23 card counts as 23, not as 2 + 3.
TEST(CountNumRules, TheAnswerIsTheSumOfTheCardsAndUnplayedItemsCountTheirQuestions) {
    EXPECT_EQ(CountNumRules::Sum({{Type::Number, 2, "2"}, {Type::Number, 3, "3"}}), 5);
    EXPECT_EQ(CountNumRules::Sum({{Type::Number, 23, "23"}}), 23);
    EXPECT_EQ(CountNumRules::Sum({{Type::Point, 4, "4"}, {Type::Number, 10, "10"}}), 14);
    EXPECT_EQ(CountNumRules::Sum({}), 0);

    // A fixed item counts its own ids, so the 0 passed here does not matter; a random one takes
    // the passed count.
    EXPECT_EQ(CountNumRules::UnplayedQuestions(Fixed("w001,w002", "3,4"), 0), 2);
    CountLevelData::ItemInfo random;
    random.isRandom = true;
    random.randomThingCount = "2,4";
    EXPECT_EQ(CountNumRules::UnplayedQuestions(random, 3), 3) << "the count drawn for it";
    EXPECT_EQ(CountNumRules::QuestionAudios("w001"),
              (std::vector<std::string>{"Units/m0501", "Things/w001"}));
}

}  // namespace
}  // namespace cardmath
