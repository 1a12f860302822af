// Photographs made apart from the pad simulator (their own layouts, lens, light and sensor),
// read by the real recogniser: a few frames of every condition. vision-accuracy runs hundreds.

#include "PhotoRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace cardmath::vision {
namespace {

namespace fs = std::filesystem;

class PhotoTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = fs::temp_directory_path() / ("vision-photo-test-" + std::to_string(getpid()));
        if (auto faces = PhotoRun::MakeFaces(s_dir.string()))
            s_shoot = std::make_unique<PhotoShoot>(*faces);
    }
    static void TearDownTestSuite() {
        s_shoot.reset();
        fs::remove_all(s_dir);
    }
    static inline fs::path s_dir;
    static inline std::unique_ptr<PhotoShoot> s_shoot;
};

TEST_F(PhotoTest, EveryConditionReadsWithoutAWrongOrPhantomCard) {
    ASSERT_TRUE(s_shoot && s_shoot->ready()) << "the card generator made no faces";
    for (PhotoRun::Condition c : PhotoRun::AllConditions()) {
        const AccuracyRun::Result r = PhotoRun::Run(*s_shoot, c, 4, 99u + static_cast<unsigned>(c));
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.wrongFrames, 0);
        EXPECT_EQ(r.falseCards, 0);
        // Misses are what a camera at its limit may do, and only there.
        if (c == PhotoRun::Condition::Harsh || c == PhotoRun::Condition::Edge)
            continue;
        for (const std::string& f : r.failures)
            ADD_FAILURE() << f;
    }
}

}  // namespace
}  // namespace cardmath::vision
