/*
 * Checks how the command line and the stored preferences settle on one camera source and mirror
 * flip, and which camera object that source then makes. A table of cases goes through
 * FromSettings, with the preferences emptied and refilled for each case; the second test skips the
 * settings and calls Make on sources given directly.
 */
#include "platform/camera/CameraChoice.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "harness/Harness.h"
#include "platform/camera/ReplayCamera.h"
#include "platform/camera/VirtualPadCamera.h"

namespace cardmath {
namespace {

using engine::PlayerPrefs;

TEST(CameraChoiceTest, CommandLineThenStoredSettingThenTheMachinesDefault) {
    harness::Harness harness;  // a fresh data folder for the stored setting
    struct Case {
        const char* commandLine;
        const char* stored;  // null: no stored setting
        bool flipOnCommandLine;
        int storedFlip;
        const char* source;
        bool mirrorFlip;
    };
    const Case cases[] = {
        {"", nullptr, false, 0, "", false},
        {"pad", "replay:/frames", false, 0, "pad", false},
        {"", "replay:/frames", false, 1, "replay:/frames", true},
        {"", "usb", true, 0, "", true},  // a stored source that names no camera
        {"webcam", "pad", false, 1, "webcam", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " / " + (c.stored ? c.stored : "none"));
        // A case with a null stored source writes no source key, so whatever is in the store has
        // to go first.
        PlayerPrefs::DeleteAll();
        if (c.stored)
            PlayerPrefs::SetString(CameraChoice::kSourceKey, c.stored);
        // Either flip is enough: the usb case has true and 0, the webcam case false and 1, and
        // both expect a mirrored picture.
        PlayerPrefs::SetInt(CameraChoice::kMirrorFlipKey, c.storedFlip);
        engine::LogCapture log;
        const CameraChoice choice =
            CameraChoice::FromSettings(c.commandLine, c.flipOnCommandLine, false);
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.mirrorFlip, c.mirrorFlip);
        // The warning is about the stored source alone: "usb" gives one, while "pad" and
        // "replay:/frames" give none even when the command line overrules them. Wrapping in
        // std::string compares text instead of pointers and turns null into an empty string.
        EXPECT_EQ(log.Count("names none", engine::LogLevel::Warning),
                  std::string(c.stored ? c.stored : "") == "usb" ? 1 : 0);
    }
}

TEST(CameraChoiceTest, EachSourceGetsItsCamera) {
    harness::Harness harness;
    EXPECT_TRUE(dynamic_cast<VirtualPadCamera*>(CameraChoice{"pad"}.Make().get()));
    auto replay = CameraChoice{"replay:" + harness.dataDir()}.Make();
    ASSERT_TRUE(dynamic_cast<ReplayCamera*>(replay.get()));
    EXPECT_EQ(static_cast<ReplayCamera*>(replay.get())->deviceName(),
              "replay:" + harness.dataDir());
    // The prefix without a folder after it is not a valid source.
    EXPECT_FALSE(CameraChoice::IsValid("replay:"));
    EXPECT_TRUE(CameraChoice::IsValid("replay:/x"));
}

}  // namespace
}  // namespace cardmath
