// The calibration screen's developer panel, opened by a tap on the title and driven by taps
// and typing: the values the detector loaded, guide lines stepped to their bounds, the scale
// kept within 1.0 … 2.0, and an apply that refuses a field that is no number (nothing
// stored) or hands the new mapping to the running detector.
#include "AppFlowFixture.h"

#include <map>

#include "cards/CardFace.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/KeyCode.h"
#include "engine/PlayerPrefs.h"
#include "engine/Texture2D.h"
#include "recognition/CalibrationValues.h"
#include "recognition/ObjectDetector.h"

namespace cardmath {
namespace {

using engine::PlayerPrefs;

const std::string kPanel = "/Canvas/JiaoZhengDstImgUI/";

class CalibrationPanelTest : public AppFlowFixture {
protected:
    // Up to the portrait calibration screen with the detector running and the panel open.
    void Open() {
        Launch();
        FirstLaunchChoices(true);
        TapPath("/Canvas/PimJiaoZhengUI/Content/ImgTitile");
        ASSERT_TRUE(Shown("/Canvas/JiaoZhengDstImgUI"));
        ASSERT_TRUE(Until([] {
            const ObjectDetector* d = ObjectDetector::Instance();
            return d && d->isDetecting();
        }));
    }
    // Replaces a field's text as a person does: tap, erase, type.
    void Enter(const std::string& field, const std::string& text) {
        TapPath(kPanel + field);
        const auto* input =
            engine::GameObject::FindByPath(kPanel + field)->GetComponent<engine::InputField>();
        while (!input->text().empty())
            h().PressKey(engine::KeyCode::Backspace);
        h().TypeText(text);
        h().PressKey(engine::KeyCode::Return);
    }
    std::string Tip() const { return TextAt(kPanel + "TipText/Text"); }
    std::string LineNumber(int line) const {
        return TextAt(kPanel + "ImgKuang/RawImage/Lines/Img" + std::to_string(line) + "/Text");
    }
    // Every calibration key as stored now (missing keys read as "-").
    static std::map<std::string, std::string> Stored() {
        std::map<std::string, std::string> keys;
        for (const char* key : CalibrationValues::kMarkerKeys)
            keys[key] = PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "-";
        for (const char* key : CalibrationValues::kSizeKeys)
            keys[key] = PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "-";
        for (const char* key : CalibrationValues::kPointKeys)
            keys[key] = PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetFloat(key)) : "-";
        keys["jibie"] =
            PlayerPrefs::HasKey("jibie") ? std::to_string(PlayerPrefs::GetFloat("jibie")) : "-";
        return keys;
    }
};

TEST_F(CalibrationPanelTest, ShowsTheLoadedRowAndStepsTheGuideLinesToTheirBounds) {
    Open();
    // The row of a portrait tablet whose camera gives 1280 × 720 (the harness's screen):
    // points, guide lines, sizes and scale as the detector loaded them.
    const char* points[8] = {"825", "0", "825", "720", "280", "580", "280", "140"};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(TextAt(kPanel + CalibrationValues::kPointKeys[i] + "/Text"), points[i]);
    EXPECT_EQ(LineNumber(0), "13");
    EXPECT_EQ(LineNumber(1), "382");
    EXPECT_EQ(LineNumber(2), "52");
    EXPECT_EQ(LineNumber(3), "421");
    EXPECT_EQ(TextAt(kPanel + "dstWidth/Text"), "912");
    EXPECT_EQ(TextAt(kPanel + "JiBie/Text/Text"), "1.90");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Point1x"), 825);

    struct Case {
        const char* line;
        const char* step;
        const char* button;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {"1", "5", "BtnUp", "img0", 8},         // up is towards the view's top: rows count down
        {"1", "2.9", "BtnDown", "img0", 11},    // at -329.1, truncated towards 0
        {"1", "1000", "BtnUp", "img0", 0},      // held at the top edge
        {"2", "1000", "BtnDown", "img1", 680},  // held at the bottom edge
        {"2", "1", "BtnDown", "img1", 680},     // and stays there
        {"4", "16", "BtnUp", "img3", 405},      // vertical lines move across
        {"3", "500", "BtnDown", "img2", 480},
    };
    for (const Case& c : cases) {
        Enter("InputPoint", c.line);
        Enter("InputDelta", c.step);
        TapPath(kPanel + c.button);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored)
            << c.line << " " << c.step << " " << c.button;
        EXPECT_EQ(LineNumber(std::stoi(c.line) - 1), std::to_string(c.stored));
    }

    // Neither a fifth line nor a step that is no number moves anything.
    const auto before = Stored();
    Enter("InputPoint", "5");
    TapPath(kPanel + "BtnUp");
    EXPECT_EQ(Tip(), "Line: type 1, 2, 3 or 4.");
    Enter("InputPoint", "1");
    Enter("InputDelta", "-");
    TapPath(kPanel + "BtnDown");
    EXPECT_NE(Tip().find("not a number"), std::string::npos) << Tip();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(LineNumber(0), "0");

    // The lines are hidden and shown again, the button saying what it will do next.
    TapPath(kPanel + "BtnHideOrShow");
    EXPECT_FALSE(Shown(kPanel + "ImgKuang/RawImage/Lines/Img0"));
    EXPECT_EQ(TextAt(kPanel + "BtnHideOrShow/Text"), "Show");
    TapPath(kPanel + "BtnHideOrShow");
    EXPECT_TRUE(Shown(kPanel + "ImgKuang/RawImage/Lines/Img3"));
    EXPECT_EQ(TextAt(kPanel + "BtnHideOrShow/Text"), "Hide");
}

TEST_F(CalibrationPanelTest, TheScaleStaysWithinItsBoundsAndApplyResizesTheRunningDetector) {
    Open();
    ObjectDetector* detector = ObjectDetector::Instance();
    for (int i = 0; i < 20; ++i)  // 1.9 down to 1.0, and twice more
        TapPath(kPanel + "JiBie/BtnDownJiBie");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jibie"), 1.0f);
    EXPECT_EQ(TextAt(kPanel + "dstWidth/Text"), "480");
    detector->jibie = 1.98f;
    TapPath(kPanel + "JiBie/BtnUpJiBie");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jibie"), 2.0f);  // not 2.03
    EXPECT_EQ(TextAt(kPanel + "JiBie/Text/Text"), "2.00");
    EXPECT_EQ(PlayerPrefs::GetInt("dstWidth"), 960);
    EXPECT_EQ(PlayerPrefs::GetInt("dstHeight"), 1360);
    // The larger view reaches the detector only at the apply, and the worker's buffers with
    // it: the card is still read, and the corrected view has the new size.
    EXPECT_EQ(detector->mDstImgWidth, 912);
    TapPath(kPanel + "BtnDataSave");
    EXPECT_EQ(Tip(), "Applied.");
    EXPECT_EQ(detector->mDstImgWidth, 960);
    EXPECT_EQ(detector->mDstImgHeight, 1360);
    ASSERT_TRUE(detector->texDst);
    EXPECT_EQ(detector->texDst->height(), 1360);
    pad().AddCard(vision::CardFace::Digit7, 105, 150);
    EXPECT_TRUE(Quick(
        [&] {
            return detector->detectedResult.size() == 1 && detector->detectedResult[0].value == 7;
        },
        10));
}

TEST_F(CalibrationPanelTest, AFieldThatIsNoNumberRefusesTheApplyAndNothingIsStored) {
    Open();
    ObjectDetector* detector = ObjectDetector::Instance();
    const auto stored = Stored();
    const auto points = detector->srcPoints;
    struct Case {
        const char* field;
        const char* text;
    };
    const Case cases[] = {{"Point2y", "-"},  {"Point3x", ""},        {"Point4y", "."},
                          {"dstWidth", "0"}, {"scrHeight", "99999"}, {"dstHeight", ""}};
    for (const Case& c : cases) {
        const std::string old = TextAt(kPanel + c.field + "/Text");
        Enter("Point1x", "455.5");  // a good edit before the bad one is not stored either
        Enter(c.field, c.text);
        TapPath(kPanel + "BtnDataSave");
        EXPECT_NE(Tip().find(std::string("Not applied: ") + c.field), std::string::npos)
            << c.field << ": " << Tip();
        EXPECT_NE(Tip().find("Nothing was stored"), std::string::npos) << Tip();
        EXPECT_EQ(Stored(), stored) << c.field;
        EXPECT_EQ(detector->srcPoints, points) << c.field;
        Enter(c.field, old);
    }

    // Once every field reads, the points go to the keys and to the running detector.
    TapPath(kPanel + "BtnDataSave");
    EXPECT_EQ(Tip(), "Applied.");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Point1x"), 455.5f);
    EXPECT_FLOAT_EQ(detector->srcPoints[0], 455.5f);
    EXPECT_EQ(detector->nWebCamWidth, 1280);

    // Another camera size resets what belonged to the old one; the camera keeps running.
    Enter("scrWidth", "640");
    Enter("scrHeight", "480");
    TapPath(kPanel + "BtnDataSave");
    EXPECT_NE(Tip().find("Camera 640 × 480"), std::string::npos) << Tip();
    EXPECT_EQ(detector->nWebCamWidth, 640);
    EXPECT_EQ(detector->srcPoints, (std::array<float, 8>{}));
    EXPECT_FALSE(PlayerPrefs::HasKey("img0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Point1x"));
    EXPECT_FALSE(PlayerPrefs::HasKey("jibie"));
    EXPECT_EQ(PlayerPrefs::GetInt("scrWidth"), 640);
    h().Frames(10);
    EXPECT_TRUE(detector->isDetecting());
}

}  // namespace
}  // namespace cardmath
