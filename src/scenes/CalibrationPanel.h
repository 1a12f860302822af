#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace cardmath {

// The calibration screen's developer panel over the corrected view: four guide lines stepped
// by hand, the scale stepped within 1.0 … 2.0, and the eight point and four size fields
// applied to the running detector. Every edit goes to the calibration keys. A field that is
// not a number refuses the whole apply with a message naming it, and nothing is stored.
class CalibrationPanel : public engine::Component {
public:
    // The guide lines span the corrected view of 480 × 680 units, centred on it.
    static constexpr float kHalfWidth = 240;
    static constexpr float kHalfHeight = 340;

    // Builds the panel (hidden) with the corrected-view preview on the canvas.
    static CalibrationPanel* Build(engine::GameObject* canvas);

    // Shows the values the detector has just loaded and stores the points.
    void ShowAllData(const std::array<float, 8>& tmpSrcpts);
    void BtnUpClick();
    void BtnDownClick();
    // Steps a horizontal (Up12) or vertical (Up34) guide line by the step in inputDelta.
    void Up12(engine::GameObject* img, const std::string& imgKey, bool isUp);
    void Up34(engine::GameObject* img, const std::string& imgKey, bool isUp);
    void BtnHideOrShowClick();
    void BtnUpJiBieClick();
    void BtnDownJiBieClick();
    void BtnDataSaveClick();

    std::array<engine::Ref<engine::InputField>, 8> pointFields;  // "Point1x" … "Point4y"
    std::array<engine::Ref<engine::InputField>, 4> sizeFields;   // scrWidth … dstHeight
    engine::Ref<engine::Text> jibieText;
    engine::Ref<engine::InputField> inputPoint;           // which line: "1" … "4"
    engine::Ref<engine::InputField> inputDelta;           // the step
    std::array<engine::Ref<engine::GameObject>, 4> imgs;  // the guide lines
    engine::Ref<engine::Text> hideOrShowText;
    engine::Ref<engine::Text> tipText;  // what the last edit did, or why it did nothing
    // Orientation of the preview: with it clear, the lines count from the other edge and Up
    // and Down swap.
    bool isShuPingT = true;

private:
    void StepLine(bool isUp);
    void StepJiBie(bool isUp);
    void Move(engine::GameObject* img, const std::string& imgKey, bool isUp, bool vertical);
    void Tip(const std::string& text);
};

}  // namespace cardmath
