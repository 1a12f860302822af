// The developer panel's layout: the corrected view with its guide lines on the left, the
// fields and steps on the right, the message along the bottom.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "recognition/CalibrationValues.h"
#include "scenes/CalibrationPanel.h"
#include "scenes/PimJiaoZhengUI.h"
#include "scenes/UiParts.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Offsets count from the parent's top-left corner with y pointing up, so a place further down the
// panel has a more negative y.
constexpr Vec2 kTopLeft = {0, 1};
constexpr int kFont = 22;
constexpr float kRow = 54;    // one row of fields
constexpr float kLeft = 290;  // where the right column starts
constexpr float kViewScale = 0.5f;
constexpr Color kHorizontalLine = Color::FromBytes(230, 60, 60);
constexpr Color kVerticalLine = Color::FromBytes(40, 110, 230);

GameObject* Caption(const char* name, GameObject* parent, Vec2 at, Vec2 size,
                    const std::string& text) {
    GameObject* go = ui::Place(name, parent, kTopLeft, at, size);
    ui::Label(go, text, kFont, TextAnchor::MiddleLeft);
    return go;
}

engine::InputField* NumberField(const char* name, GameObject* parent, Vec2 at, float width,
                                engine::ContentType type) {
    engine::InputField* field = ui::Field(name, parent, kTopLeft, at, {width, 44}, kFont);
    field->set_contentType(type);
    field->set_characterLimit(12);
    return field;
}

// A button placed by its top-left corner, as the panel's rows are laid out.
engine::Button* Step(const char* name, GameObject* parent, Vec2 at, Vec2 size,
                     const std::string& caption, CalibrationPanel* panel,
                     void (CalibrationPanel::*click)()) {
    // The button is made at {0, 0} and moved afterwards: once anchors and pivot sit in the
    // top-left corner, the position set last is an offset from that corner, like those of the
    // captions and fields.
    engine::Button* button = ui::TextButton(name, parent, {0, 0}, size, caption, kFont, panel,
                                            [panel, click] { (panel->*click)(); });
    auto* rt = button->gameObject()->rectTransform();
    rt->SetAnchors(kTopLeft, kTopLeft);
    rt->set_pivot(kTopLeft);
    rt->set_anchoredPosition(at);
    return button;
}

// The bar is 4 units thick and spans the whole view in its own direction. Under the half-scaled
// Lines parent it shows 2 units thick, and the label's font of 44 shows as 22, the size of the
// panel's captions.
GameObject* GuideLine(const char* name, GameObject* lines, bool horizontal) {
    const Vec2 size = horizontal ? Vec2{2 * CalibrationPanel::kHalfWidth, 4}
                                 : Vec2{4, 2 * CalibrationPanel::kHalfHeight};
    GameObject* line = ui::Centred(name, lines, {0, 0}, size);
    ui::Paint(line, horizontal ? kHorizontalLine : kVerticalLine);
    // The number at the line's left end, respectively its top; drawn at the view's scale.
    GameObject* label = horizontal ? ui::Place("Text", line, {0, 0.5f}, {6, -26}, {120, 50})
                                   : ui::Place("Text", line, {0.5f, 1}, {66, -60}, {120, 50});
    auto* text = label->AddComponent<engine::Text>();
    text->set_fontSize(44);
    text->set_color(horizontal ? kHorizontalLine : kVerticalLine);
    text->set_alignment(TextAnchor::MiddleLeft);
    return line;
}

}  // namespace

// The component is added before the controls because the Step buttons call its methods and its
// fields take the objects as they are made. The right column is a chain from the top down: scaleY
// follows six field rows, lineY follows scaleY and buttonsY follows lineY, so an extra row has to
// shift that chain.
CalibrationPanel* CalibrationPanel::Build(GameObject* canvas) {
    GameObject* root = ui::Place("JiaoZhengDstImgUI", canvas, {0.5f, 1}, {0, -80}, {690, 640});
    ui::Paint(root, Color::FromBytes(250, 250, 252), "panel");
    auto* panel = root->AddComponent<CalibrationPanel>();

    // The corrected view: 480 × 680 units at half size, the guide lines over it.
    const Vec2 viewSize = {2 * kHalfWidth * kViewScale, 2 * kHalfHeight * kViewScale};
    // The view is centred in a frame 8 units larger, which leaves a border 4 wide on each side.
    GameObject* frame = ui::Place("ImgKuang", root, kTopLeft, {16, -16}, viewSize + Vec2{8, 8});
    ui::Paint(frame, Color::FromBytes(90, 110, 160));
    GameObject* view = ui::Centred("RawImage", frame, {0, 0}, viewSize);
    auto* corrected = view->AddComponent<engine::RawImage>();
    // Lines keeps the full 480 × 680 size and is shrunk as a whole, so it covers the 240 × 340
    // view exactly while the guide lines inside it are placed in unscaled units.
    GameObject* lines = ui::Centred("Lines", view, {0, 0}, {2 * kHalfWidth, 2 * kHalfHeight});
    lines->rectTransform()->set_localScale({kViewScale, kViewScale, 1});
    // The index carries the direction: 0 and 1 are horizontal, 2 and 3 vertical.
    panel->imgs = {GuideLine("Img0", lines, true), GuideLine("Img1", lines, true),
                   GuideLine("Img2", lines, false), GuideLine("Img3", lines, false)};

    // The four source points (x, y), then the camera size and the corrected size (width,
    // height): a caption and two fields named after their keys per row.
    auto pair = [&](int row, const std::string& caption, const char* const* keys,
                    engine::Ref<engine::InputField>* fields, engine::ContentType type) {
        // Row 0 lies at -16 and row 5 at -16 - 54 * 5 = -286. The fields begin at x 390 and 535
        // and are 135 wide, so 10 units separate them and the second ends at 670 in a panel 690
        // wide.
        const float y = -16 - kRow * static_cast<float>(row);
        Caption("Label", root, {kLeft, y}, {100, 44}, caption);
        for (int axis = 0; axis < 2; ++axis)
            fields[axis] = NumberField(
                keys[axis], root, {kLeft + 100 + 145 * static_cast<float>(axis), y}, 135, type);
    };
    // Keys and fields are flat lists of x, y pairs: i = 2 makes the row Point3 from entries 4 and
    // 5 of both.
    for (int i = 0; i < 4; ++i)
        pair(i, "Point" + std::to_string(i + 1), &CalibrationValues::kPointKeys[2 * i],
             &panel->pointFields[2 * static_cast<std::size_t>(i)],
             engine::ContentType::DecimalNumber);
    pair(4, "camera", &CalibrationValues::kSizeKeys[0], &panel->sizeFields[0],
         engine::ContentType::IntegerNumber);
    pair(5, "view", &CalibrationValues::kSizeKeys[2], &panel->sizeFields[2],
         engine::ContentType::IntegerNumber);
    // The scale.
    const float scaleY = -16 - kRow * 6;
    // This row has its own parent, so the x offsets inside it count from kLeft and not from the
    // panel's edge.
    GameObject* jibie = ui::Place("JiBie", root, kTopLeft, {kLeft, scaleY}, {390, 48});
    Caption("Label", jibie, {0, 0}, {100, 48}, "scale");
    Step("BtnDownJiBie", jibie, {100, 0}, {70, 48}, "−", panel,
         &CalibrationPanel::BtnDownJiBieClick);
    GameObject* scaleText = ui::Place("Text", jibie, kTopLeft, {175, 0}, {110, 48});
    panel->jibieText = ui::Label(scaleText, "", kFont + 4);
    Step("BtnUpJiBie", jibie, {290, 0}, {70, 48}, "+", panel, &CalibrationPanel::BtnUpJiBieClick);

    // A guide line stepped by hand.
    const float lineY = scaleY - kRow - 6;
    Caption("Label", root, {kLeft, lineY}, {60, 44}, "line");
    panel->inputPoint =
        NumberField("InputPoint", root, {kLeft + 60, lineY}, 56, engine::ContentType::Standard);
    // Replaces the limit of 12 that NumberField has just set.
    panel->inputPoint->set_characterLimit(2);
    Caption("Label", root, {kLeft + 130, lineY}, {60, 44}, "step");
    panel->inputDelta = NumberField("InputDelta", root, {kLeft + 190, lineY}, 80,
                                    engine::ContentType::DecimalNumber);
    panel->inputPoint->SetTextWithoutNotify("1");
    panel->inputDelta->SetTextWithoutNotify("1");
    const float buttonsY = lineY - kRow;
    Step("BtnUp", root, {kLeft, buttonsY}, {90, 48}, "Up", panel, &CalibrationPanel::BtnUpClick);
    Step("BtnDown", root, {kLeft + 100, buttonsY}, {90, 48}, "Down", panel,
         &CalibrationPanel::BtnDownClick);
    engine::Button* hide = Step("BtnHideOrShow", root, {kLeft + 200, buttonsY}, {110, 48}, "Hide",
                                panel, &CalibrationPanel::BtnHideOrShowClick);
    // The lookup depends on TextButton naming its caption child Text, and the result is used
    // unchecked, so a rename there must be followed here.
    panel->hideOrShowText = hide->gameObject()->Find("Text")->GetComponent<engine::Text>();

    engine::Button* apply = Step("BtnDataSave", root, {kLeft, buttonsY - kRow - 6}, {200, 56},
                                 "Apply", panel, &CalibrationPanel::BtnDataSaveClick);
    apply->GetComponent<engine::Image>()->set_color(Color::FromBytes(190, 235, 190));
    // What the last edit did, under the view.
    GameObject* tip = ui::Place("TipText", root, kTopLeft, {16, -380}, {260, 240});
    // The framed view ends at -16 - 348 = -364, so this text starts 16 units below it and runs
    // down to -620, inside the panel's height of 640.
    panel->tipText = ui::Label(tip, "", 20, TextAnchor::UpperLeft);

    root->AddComponent<JiaoZhengDstImgUI>()->view = corrected;
    return panel;
}

}  // namespace cardmath
