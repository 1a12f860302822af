/*
 * Checks the shared random generator: the same seed repeats the same sequence, integer ranges
 * leave out their upper end and float ranges stay within both ends. Every test seeds first, so its
 * draws do not depend on which tests ran before.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

using namespace engine;

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000) + Random::Value());
    Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[i], Random::Range(0, 1000) + Random::Value()) << i;
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 1), 5);
    // This range spans 4294967295 values, more than an int can hold, so a width computed as int
    // would overflow.
    const int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIsInclusiveAndValueInUnitInterval) {
    Random::InitState(9);
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}
