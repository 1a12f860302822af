// A small fixed-seed accuracy run: a drop in recognition fails here before anyone runs the
// full program.

#include "AccuracyRun.h"

#include <gtest/gtest.h>

namespace cardmath::vision {
namespace {

void expectReadsRight(int framesPerCondition, double minShare) {
    int frames = 0, exact = 0;
    for (AccuracyRun::Condition c : AccuracyRun::allConditions()) {
        const AccuracyRun::Result r =
            AccuracyRun::run(c, framesPerCondition, 4242u + static_cast<unsigned>(c));
        SCOPED_TRACE(r.name);
        frames += r.frames;
        exact += r.exact;
        EXPECT_EQ(r.falseCards, 0);
        for (const std::string& f : r.failures)
            ADD_FAILURE() << r.name << ": " << f;
    }
    EXPECT_GE(static_cast<double>(exact) / frames, minShare);
}

// Every frame of every condition must be right: a single miss is reported with its frame.
// The sanitizer build runs the same path on fewer frames.
#ifdef CARDMATH_ACCURACY_SMOKE
TEST(AccuracySmokeTest, GeneratedScenesReadExactly) {
    expectReadsRight(2, 1.0);
}
#else
TEST(AccuracyTest, GeneratedScenesReadExactly) {
    expectReadsRight(24, 1.0);
}
#endif

}  // namespace
}  // namespace cardmath::vision
