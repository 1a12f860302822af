/*
 * Lets a developer adjust the calibration by hand and carries the values between the panel's
 * fields, PlayerPrefs and the running ObjectDetector. ShowAllData fills the panel; the line and
 * scale buttons then store each step at once, while points and sizes wait in their fields until
 * BtnDataSaveClick checks them all. That apply goes through PlayerPrefs: it stores the values,
 * reads them back into the detector and then calls ApplyMapping. The detector is looked up at each
 * use and may be absent, in which case line steps and storing still work but scale steps do
 * nothing.
 */
#include "scenes/CalibrationPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/TextList.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "recognition/CalibrationValues.h"
#include "recognition/ObjectDetector.h"

namespace cardmath {

using engine::GameObject;
using engine::Log;
using engine::PlayerPrefs;

namespace {

// The shortest text that reads back as the same float, so showing and storing the points
// again changes nothing.
std::string FloatText(float value) {
    // The shortest form of any float fits well within 32 characters, so the "0" below is only a
    // fallback.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string ScaleText(float jibie) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(jibie));
    return buffer;
}

// The line's position in the panel's terms (a number of units from the view's centre). The
// corrected view is drawn upright here, so a horizontal line's position is mirrored on screen:
// its number counts image rows from the top, as the recogniser's rows do.
float Position(GameObject* img, bool vertical) {
    const engine::Vec2 at = img->rectTransform()->anchoredPosition();
    return vertical ? -at.y : at.x;
}

// The inverse of Position: the same sign flip applies, and the other coordinate is set to 0, so a
// line moves along one axis only.
void SetPosition(GameObject* img, bool vertical, float position) {
    img->rectTransform()->set_anchoredPosition(vertical ? engine::Vec2{0, -position}
                                                        : engine::Vec2{position, 0});
}

void SetNumber(GameObject* img, int number) {
    if (GameObject* label = img->Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->set_text(std::to_string(number));
}

std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

}  // namespace

// The order matters: the point fields are filled first, because the last loop stores the points by
// reading those fields back. The fields are set without notifying, so showing values does not
// count as an edit.
void CalibrationPanel::ShowAllData(const std::array<float, 8>& tmpSrcpts) {
    for (std::size_t i = 0; i < pointFields.size(); ++i)
        if (pointFields[i])
            pointFields[i]->SetTextWithoutNotify(FloatText(tmpSrcpts[i]));
    const ObjectDetector* detector = ObjectDetector::Instance();
    for (std::size_t i = 0; i < imgs.size(); ++i) {
        if (!imgs[i])
            continue;
        // The running detector's numbers take precedence; the stored markers are used only when
        // there is no detector.
        const int img = detector ? std::array{detector->img0Num, detector->img1Num,
                                              detector->img2Num, detector->img3Num}[i]
                                 : PlayerPrefs::GetInt(CalibrationValues::kMarkerKeys[i]);
        const bool vertical = i < 2;
        const float half = vertical ? kHalfHeight : kHalfWidth;
        // Numbers count from an edge, positions from the centre. For a horizontal line, 340 gives
        // offset 0, the middle, and 100 gives −240, which SetPosition places 240 units above it
        // while isShuPingT is set.
        const float offset = static_cast<float>(img) - half;
        SetPosition(imgs[i].get(), vertical, isShuPingT ? offset : -offset);
        SetNumber(imgs[i].get(), img);
    }
    // Shown when a size key has never been stored. They match the fallbacks in BtnDataSaveClick
    // and must stay equal to them, or the panel would show other sizes than the detector gets.
    const std::array<int, 4> sizeDefaults = {640, 480, 480, 680};
    for (std::size_t i = 0; i < sizeFields.size(); ++i)
        if (sizeFields[i])
            sizeFields[i]->SetTextWithoutNotify(std::to_string(
                PlayerPrefs::GetInt(CalibrationValues::kSizeKeys[i], sizeDefaults[i])));
    if (jibieText)
        jibieText->set_text(ScaleText(PlayerPrefs::GetFloat("jibie", 0)));
    // A missing field or one that does not parse leaves its stored point as it was.
    for (std::size_t i = 0; i < pointFields.size(); ++i)
        if (auto value = TextList::ToFloat(FieldText(pointFields[i])))
            PlayerPrefs::SetFloat(CalibrationValues::kPointKeys[i], *value);
}

void CalibrationPanel::BtnUpClick() {
    Log::Info("BtnUpClick");
    StepLine(true);
}

void CalibrationPanel::BtnDownClick() {
    Log::Info("BtnDownClick");
    StepLine(false);
}

void CalibrationPanel::StepLine(bool isUp) {
    static constexpr std::array<const char*, 4> kNames = {"1", "2", "3", "4"};
    const std::string which = FieldText(inputPoint);
    // The text must match exactly: "1" and "2" pick the horizontal lines, which move up and down,
    // "3" and "4" the vertical ones, which move sideways.
    const auto found = std::find(kNames.begin(), kNames.end(), which);
    if (found == kNames.end()) {
        Tip("Line: type 1, 2, 3 or 4.");
        return;
    }
    const auto index = static_cast<std::size_t>(found - kNames.begin());
    if (!imgs[index])
        return;
    if (index < 2)
        Up12(imgs[index].get(), CalibrationValues::kMarkerKeys[index], isUp);
    else
        Up34(imgs[index].get(), CalibrationValues::kMarkerKeys[index], isUp);
}

void CalibrationPanel::Up12(GameObject* img, const std::string& imgKey, bool isUp) {
    Move(img, imgKey, isUp, true);
}

void CalibrationPanel::Up34(GameObject* img, const std::string& imgKey, bool isUp) {
    Move(img, imgKey, isUp, false);
}

// Works on the line's current place on screen, not on the stored number, so fractions of a step
// add up between clicks. The step may be negative, which reverses the direction.
void CalibrationPanel::Move(GameObject* img, const std::string& imgKey, bool isUp, bool vertical) {
    const std::optional<float> step = TextList::ToFloat(FieldText(inputDelta));
    if (!step) {
        Tip("Step: \"" + FieldText(inputDelta) + "\" is not a number; the line stays.");
        return;
    }
    const float half = vertical ? kHalfHeight : kHalfWidth;
    // With isShuPingT set, Up lowers the position: a horizontal line rises, a vertical one goes
    // left. With it clear, both signs turn round.
    const float delta = (isUp == isShuPingT) ? -*step : *step;
    // Keeps the number stored below within 0 … 680 for horizontal lines and 0 … 480 for vertical
    // ones.
    const float position = std::clamp(Position(img, vertical) + delta, -half, half);
    SetPosition(img, vertical, position);
    // The cast drops the fraction towards the centre: with isShuPingT set, a horizontal line at
    // −10.5 stores −10 + 340 = 330 and one at 10.5 stores 350. The line itself stays at the
    // fractional place.
    const int truncated = static_cast<int>(position);
    const int number = (isShuPingT ? truncated : -truncated) + static_cast<int>(half);
    SetNumber(img, number);
    PlayerPrefs::SetInt(imgKey, number);
    Tip(imgKey + " = " + std::to_string(number));
}

void CalibrationPanel::BtnHideOrShowClick() {
    Log::Info("BtnHideOrShowClick");
    // Each line flips its own state, so lines that differ keep differing; the button's text
    // follows the first line alone.
    for (const auto& img : imgs)
        if (img)
            img->SetActive(!img->activeSelf());
    if (hideOrShowText)
        hideOrShowText->set_text(imgs[0] && imgs[0]->activeSelf() ? "Hide" : "Show");
}

void CalibrationPanel::BtnUpJiBieClick() {
    Log::Info("BtnUpJiBieClick");
    StepJiBie(true);
}

void CalibrationPanel::BtnDownJiBieClick() {
    Log::Info("BtnDownJiBieClick");
    StepJiBie(false);
}

void CalibrationPanel::StepJiBie(bool isUp) {
    ObjectDetector* detector = ObjectDetector::Instance();
    if (!detector)
        return;
    const float step = isUp ? detector->jibieDelta : -detector->jibieDelta;
    // The clamp holds for any step: from 1.95 a step of 0.1 ends at 2.0, and a scale still at 0
    // comes up to 1.0 at the first click.
    detector->jibie = std::clamp(detector->jibie + step, 1.0f, 2.0f);
    const int width = CalibrationValues::DstWidthFor(detector->jibie);
    const int height = CalibrationValues::DstHeightFor(detector->jibie);
    // The scale takes effect in the detector at once, but the new size is only stored; the
    // detector's own width and height change at the next apply.
    PlayerPrefs::SetFloat("jibie", detector->jibie);
    PlayerPrefs::SetInt("dstWidth", width);
    PlayerPrefs::SetInt("dstHeight", height);
    if (isUp) {
        Log::Info("jibie:", detector->jibie);
        Log::Info("dstwidth:", width);
    }
    if (jibieText)
        jibieText->set_text(ScaleText(detector->jibie));
    // The apply reads the sizes from these fields, so they must follow the scale; otherwise it
    // would store the old size over the new one.
    if (sizeFields[2])
        sizeFields[2]->SetTextWithoutNotify(std::to_string(width));
    if (sizeFields[3])
        sizeFields[3]->SetTextWithoutNotify(std::to_string(height));
    Tip("Scale " + ScaleText(detector->jibie) + ": " + std::to_string(width) + " × " +
        std::to_string(height) + " at the next apply.");
}

void CalibrationPanel::BtnDataSaveClick() {
    Log::Info("BtnDataSaveClick");
    // Every field is read before anything is stored: a field that is not a number refuses
    // the whole apply, so the stored calibration is never half old and half new.
    std::array<float, 8> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::optional<float> value = TextList::ToFloat(FieldText(pointFields[i]));
        // The limit applies to the magnitude, so negative points down to −kMaxPoint are accepted.
        if (!value || std::abs(*value) > CalibrationValues::kMaxPoint) {
            Tip(std::string("Not applied: ") + CalibrationValues::kPointKeys[i] + " \"" +
                FieldText(pointFields[i]) +
                "\" is not a number of camera pixels. Nothing was "
                "stored.");
            return;
        }
        points[i] = *value;
    }
    std::array<int, 4> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::optional<int> value = TextList::ToInt(FieldText(sizeFields[i]));
        if (!value || *value < CalibrationValues::kMinSize ||
            *value > CalibrationValues::kMaxSize) {
            Tip(std::string("Not applied: ") + CalibrationValues::kSizeKeys[i] + " \"" +
                FieldText(sizeFields[i]) + "\" is not a whole number from " +
                std::to_string(CalibrationValues::kMinSize) + " to " +
                std::to_string(CalibrationValues::kMaxSize) + ". Nothing was stored.");
            return;
        }
        sizes[i] = *value;
    }
    // Everything has passed its check by here, so the two loops store a complete set.
    for (std::size_t i = 0; i < points.size(); ++i)
        PlayerPrefs::SetFloat(CalibrationValues::kPointKeys[i], points[i]);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        PlayerPrefs::SetInt(CalibrationValues::kSizeKeys[i], sizes[i]);

    // Storing comes before this lookup, so the values are kept even when no detector is there to
    // take them.
    ObjectDetector* detector = ObjectDetector::Instance();
    if (!detector) {
        Tip("Stored; the camera is not running.");
        return;
    }
    // Must be worked out before the detector's size is overwritten below, or the comparison would
    // always find them equal.
    const bool otherCamera =
        sizes[0] != detector->nWebCamWidth || sizes[1] != detector->nWebCamHeight;
    // Runs after the new values are stored and before they are read back, so the detector does not
    // receive points entered for the previous camera size: a point key removed here reads as 0
    // below.
    if (otherCamera)
        CalibrationValues::DeleteForOtherCameraSize();
    detector->nWebCamWidth = PlayerPrefs::GetInt("scrWidth", 640);
    detector->nWebCamHeight = PlayerPrefs::GetInt("scrHeight", 480);
    detector->mDstImgWidth = PlayerPrefs::GetInt("dstWidth", 480);
    detector->mDstImgHeight = PlayerPrefs::GetInt("dstHeight", 680);
    for (std::size_t i = 0; i < detector->srcPoints.size(); ++i)
        detector->srcPoints[i] = PlayerPrefs::GetFloat(CalibrationValues::kPointKeys[i], 0);
    // The camera keeps running at its size: its frames are not read until detection starts
    // again at the new size, and the worker resizes its buffers for the new corrected size.
    detector->ApplyMapping();
    if (otherCamera)
        Tip("Applied. Camera " + std::to_string(sizes[0]) + " × " + std::to_string(sizes[1]) +
            " from the next start: the guide lines, points and scale were reset; enter the "
            "points for it and apply again.");
    else
        Tip("Applied.");
}

// Messages are optional: without a text object the edits work the same and just report nothing.
void CalibrationPanel::Tip(const std::string& text) {
    if (tipText)
        tipText->set_text(text);
}

}  // namespace cardmath
