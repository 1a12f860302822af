/*
 * Checks the delayed save: a click starts a countdown on the button's label, and at its end
 * picture files appear in the data folder. The same steps run for the plain detector and for the
 * variant, which differ in the number of files written.
 */
#include <algorithm>
#include <filesystem>

#include "DetectorFixture.h"
#include "engine/Text.h"
#include "recognition/MyMathDetection.h"

namespace cardmath {
namespace {

class SaveCountdownTest : public DetectorFixture {
protected:
    MyMathDetection* AddVariant() {
        return engine::GameObject::Create("MyMathDetection")->AddComponent<MyMathDetection>();
    }
};

TEST_F(SaveCountdownTest, WritesTheCameraPictureAfterFiveSeconds) {
    // The object detector writes the camera picture; the variant also the corrected view.
    struct Case {
        bool variant;
        std::size_t files;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.variant);
        const std::filesystem::path folder = harness().dataDir() + "/my";
        // Emptied before each round, so the file count covers this round alone.
        std::filesystem::remove_all(folder);
        ObjectDetector* detector = c.variant ? AddVariant() : AddDetector();
        auto* label = engine::GameObject::CreateUI("BtnSave")->AddComponent<engine::Text>();
        detector->saveButtonText = label;
        // Waits for a first detection, so a camera picture exists before the click.
        ASSERT_TRUE(FramesWhile([&] { return detector->detections() == 0; }));
        detector->BtnSaveClick();
        std::vector<std::string> shown;
        // 360 steps are six seconds at 60 frames a second, one more than the countdown, so a stuck
        // label ends the loop.
        for (int i = 0; i < 60 * 6 && label->text() != "Start"; ++i) {
            harness().Step();
            // Only changes of the label are recorded, which reduces some 300 frames to six
            // entries.
            if (shown.empty() || shown.back() != label->text())
                shown.push_back(label->text());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "Start"}));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        ASSERT_EQ(names.size(), c.files);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names.back().substr(names.back().size() - 8), " src.jpg");
        // The time in the name varies, so only the length is compared: 19 characters of time plus
        // 8 for the ending make 27.
        EXPECT_EQ(names.back().size(), std::string("yyyy-MM-dd-HH-mm-ss src.jpg").size());
        EXPECT_GT(std::filesystem::file_size(folder / names.back()), 1000u);
        engine::GameObject::Destroy(detector->gameObject());
        harness().Step();
    }
}

}  // namespace
}  // namespace cardmath
