/*
 * Checks how command-line arguments become an AppOptions value. Parse gets the arguments without
 * the program name and reports a problem as text in error, which is empty on success. One test
 * covers flags and exact error messages, the other the course names.
 */
#include <gtest/gtest.h>

#include "AppOptions.h"

using cardmath::AppOptions;

TEST(AppOptions, ParsesFlagsAndRejectsBadOnes) {
    const auto ok = AppOptions::Parse({"--headless", "--frames", "12", "--landscape"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.headless);
    EXPECT_TRUE(ok.landscape);
    EXPECT_EQ(ok.frames, 12);
    EXPECT_TRUE(AppOptions::Parse({"--help"}).help);
    const auto camera = AppOptions::Parse({"--camera", "replay:/tmp/frames", "--mirror-flip"});
    EXPECT_TRUE(camera.error.empty());
    EXPECT_EQ(camera.camera, "replay:/tmp/frames");
    EXPECT_TRUE(camera.mirrorFlip);
    EXPECT_EQ(AppOptions::Parse({"--camera", "pad", "--detection"}).camera, "pad");
    EXPECT_TRUE(AppOptions::Parse({"--detection"}).detection);
    // The pad is the one camera shown here to go with autoplay; the last entry of the table below
    // has the webcam refused.
    EXPECT_TRUE(AppOptions::Parse({"--autoplay", "--camera", "pad"}).error.empty());
    EXPECT_TRUE(AppOptions::Parse({"-h"}).help);
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The whole message is compared, so a change of wording must be made here too. A missing
    // value, 0 and a non-number share one message for --frames, and "replay:" without a folder
    // counts as no camera at all.
    const Case bad[] = {
        {{"--frames"}, "--frames needs a positive number"},
        {{"--frames", "0"}, "--frames needs a positive number"},
        {{"--frames", "x"}, "--frames needs a positive number"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--fast"}, "unknown option --fast"},
        {{"--camera"}, "--camera needs webcam, pad or replay:DIR"},
        {{"--camera", "usb"}, "--camera needs webcam, pad or replay:DIR"},
        {{"--camera", "replay:"}, "--camera needs webcam, pad or replay:DIR"},
        {{"--autoplay", "--camera", "webcam"},
         "--autoplay plays on the virtual pad: leave out --camera or give pad"},
    };
    for (const auto& c : bad)
        EXPECT_EQ(AppOptions::Parse(c.args).error, c.error);
}

TEST(AppOptions, NamesEveryCourseWithTheShortArithmeticNames) {
    using cardmath::CourseType;
    // Eight names lead to six courses, because "plus" and "plussub" both mean PlusSub, and "mul"
    // and "muldiv" both mean MulDiv.
    const std::pair<const char*, CourseType> names[] = {
        {"numrecog", CourseType::NumRecog}, {"count", CourseType::CountNum},
        {"plus", CourseType::PlusSub},      {"plussub", CourseType::PlusSub},
        {"mul", CourseType::MulDiv},        {"muldiv", CourseType::MulDiv},
        {"interest", CourseType::Interest}, {"time", CourseType::Time},
    };
    for (const auto& [name, course] : names) {
        const auto parsed = AppOptions::Parse({"--course", name, "--level", "2"});
        // The name is added to each failure, since the loop would not otherwise show which entry
        // failed.
        EXPECT_TRUE(parsed.error.empty()) << name;
        EXPECT_EQ(parsed.course, course) << name;
        EXPECT_TRUE(parsed.courseGiven) << name;
    }
    // "minus" is refused although PlusSub has the short name "plus".
    EXPECT_FALSE(AppOptions::Parse({"--course", "minus"}).error.empty());
}
