// A small fixed-seed accuracy run: a drop in recognition fails here before anyone runs the
// full program.

#include "AccuracyRun.h"

#include <gtest/gtest.h>

namespace cardmath::vision {
namespace {

// The conditions where a camera at its limit may miss a card: cards over the pad's border
// beside a dark table, and the soft phone on the near half of the pad. Misses there are
// counted, not forgiven: their share must stay at the floor.
bool MayMiss(AccuracyRun::Condition c) {
    return c == AccuracyRun::Condition::Edge || c == AccuracyRun::Condition::PhoneBlur;
}

void ExpectReadsRight(int framesPerCondition, double minShareWhereMissesHappen) {
    for (AccuracyRun::Condition c : AccuracyRun::AllConditions()) {
        const AccuracyRun::Result r =
            AccuracyRun::Run(c, framesPerCondition, 4242u + static_cast<unsigned>(c));
        SCOPED_TRACE(r.name);
        // Never a phantom card, never a card read as another or out of order.
        EXPECT_EQ(r.falseCards, 0);
        EXPECT_EQ(r.wrongFrames, 0);
        if (MayMiss(c)) {
            EXPECT_GE(static_cast<double>(r.exact) / r.frames, minShareWhereMissesHappen);
            continue;
        }
        for (const std::string& f : r.failures)
            ADD_FAILURE() << r.name << ": " << f;
        EXPECT_EQ(r.exact, r.frames);
    }
}

// Every frame of every other condition must be right: a single miss is reported with its
// frame. The sanitizer build runs the same path on fewer frames.
#ifdef CARDMATH_ACCURACY_SMOKE
TEST(AccuracySmokeTest, GeneratedScenesReadExactly) {
    ExpectReadsRight(2, 0.5);
}
#else
TEST(AccuracyTest, GeneratedScenesReadExactly) {
    ExpectReadsRight(24, 0.8);
}
#endif

}  // namespace
}  // namespace cardmath::vision
