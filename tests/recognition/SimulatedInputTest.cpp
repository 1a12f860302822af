/*
 * Feeds codes and key presses straight into the detector, with no camera. Codes in moNiAllInputNum
 * join the published list on the next step, where they are also judged for calibration; keys
 * change input modes and reach the test through callbacks.
 */
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "harness/Harness.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

// Simulated codes and the calibration card, without a camera: the codes join the list.
class SimulatedInputTest : public ::testing::Test {
protected:
    SimulatedInputTest() {
        GameInfoSet::ResetToDefaults();
        ObjectDetector::joinSimulatedInput = true;
        detector = engine::GameObject::Create("Detector")->AddComponent<ObjectDetector>();
    }
    ~SimulatedInputTest() override {
        ObjectDetector::joinSimulatedInput = m_join;
        GameInfoSet::ResetToDefaults();
    }
    harness::Harness m_harness;
    // Member initialisers run before the constructor's body, so this holds the earlier value for
    // the destructor to restore. m_harness is declared first, so the engine exists before the
    // detector is created.
    bool m_join = ObjectDetector::joinSimulatedInput;
    ObjectDetector* detector = nullptr;
};

TEST_F(SimulatedInputTest, AddAndRemoveCodes) {
    detector->AddMoni(12);
    detector->AddMoni(-21);
    detector->AddMoni(12);
    // The second 12 was refused because the list already held one.
    EXPECT_EQ(detector->moNiAllInputNum, (std::vector<std::int32_t>{12, -21}));
    m_harness.Step();
    ASSERT_EQ(detector->detectedResult.size(), 2u);
    EXPECT_EQ(detector->detectedResult[1].str, "+");
    // A direct push bypasses AddMoni's duplicate check. RemoveMoni then takes out only the first
    // 12, turning {12, -21, 12} into {-21, 12}, and 99, which is not there, changes nothing.
    detector->moNiAllInputNum.push_back(12);
    detector->RemoveMoni(12);
    detector->RemoveMoni(99);
    EXPECT_EQ(detector->moNiAllInputNum, (std::vector<std::int32_t>{-21, 12}));
}

TEST_F(SimulatedInputTest, KeyACyclesTheModeKeyBTogglesThePanel) {
    std::vector<int> modes;
    int toggles = 0;
    detector->onMoshiChanged = engine::Bind(detector, [&](int m) { modes.push_back(m); });
    detector->onTogglePanel = engine::Bind(detector, [&] { ++toggles; });
    for (int i = 0; i < 4; ++i)
        m_harness.PressKey(engine::KeyCode::A);
    // The mode starts at 1 and wraps after 4.
    EXPECT_EQ(modes, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_FALSE(detector->isShuruTwoNum);  // toggled four times
    m_harness.PressKey(engine::KeyCode::B);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(detector->isShuruTwoSameNum);
}

TEST_F(SimulatedInputTest, CalibrationAcceptsANumberTwoFirstOnce) {
    struct Case {
        std::vector<std::int32_t> codes;
        bool accepted;
    };
    // The first item decides, by type and value together: -22 is a symbol and -12 a point, both
    // with value 2, yet neither is the number 2. In {3, 2} the two comes second.
    const Case cases[] = {
        {{2}, true},    {{2, -21}, true}, {{12}, false},
        {{-22}, false}, {{-12}, false},   {{3, 2}, false},
    };
    for (const Case& c : cases) {
        // Acceptance sets this flag, so each case must start with it cleared.
        GameInfoSet::isJiaoZhun = false;
        int accepted = 0;
        detector->onCalibrationAccepted = engine::Bind(detector, [&] { ++accepted; });
        detector->moNiAllInputNum = c.codes;
        // Three frames with the same codes: acceptance must fire once, not on each frame.
        m_harness.Frames(3);
        EXPECT_EQ(accepted, c.accepted ? 1 : 0) << c.codes[0];
        EXPECT_EQ(GameInfoSet::isJiaoZhun, c.accepted) << c.codes[0];
    }
}

}  // namespace
}  // namespace cardmath
