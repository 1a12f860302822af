/*
 * Puts together the card-detection screen and hands its parts to a MyMathDetection component,
 * which the caller gets back. The two picture areas, the result text and the save button's caption
 * are passed over as references. The pause button works directly on the detector's isPause flag,
 * while saving goes through BtnSaveClick.
 */
#include "DetectionScene.h"

#include <memory>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RawImage.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "recognition/MyMathDetection.h"
#include "scenes/UiParts.h"

namespace cardmath {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kPauseCaption = "Pause";
constexpr const char* kResumeCaption = "Go on";

// A UI object by its top-left corner in the canvas's reference units.
GameObject* TopLeft(const char* name, GameObject* canvas, float x, float y, float w, float h) {
    // Callers give y as a distance down from the top, which the UI expects as a negative offset.
    return ui::Place(name, canvas, {0, 1}, {x, -y}, {w, h});
}

}  // namespace

MyMathDetection* DetectionScene::Build(bool portrait) {
    ui::MakeCamera();
    GameObject* canvas = ui::MakeCanvas("Canvas", portrait);
    ui::Paint(ui::Fill("Background", canvas), engine::Color::FromBytes(236, 240, 246));

    // Camera picture 4:3, corrected view 480:680 beside it, the buttons under the camera
    // picture, the items below (portrait) or to the right (landscape).
    GameObject* camera = TopLeft("ImgWebCam", canvas, 24, 24, 448, 336);
    GameObject* corrected = TopLeft("ImgDstCam", canvas, 496, 24, 240, 340);
    GameObject* buttons = TopLeft("Buttons", canvas, 24, 380, 448, 70);
    GameObject* text = portrait ? TopLeft("ResultText", canvas, 24, 470, 720, 530)
                                : TopLeft("ResultText", canvas, 760, 24, 240, 700);
    auto* result = text->AddComponent<engine::Text>();
    result->set_fontSize(40);
    result->set_color(ui::kInk);
    result->set_alignment(engine::TextAnchor::UpperLeft);

    // The detector lives on an object of its own, outside the canvas that it draws to.
    GameObject* root = GameObject::Create("MyMathDetection");
    auto* detector = root->AddComponent<MyMathDetection>();
    detector->isShuPing = portrait;
    detector->imgWebCam = camera->AddComponent<engine::RawImage>();
    detector->imgDstCam = corrected->AddComponent<engine::RawImage>();
    detector->resultText = result;

    // Nothing else sets the pause: a tester freezes the list and the pictures here.
    auto pauseLabel = std::make_shared<engine::Ref<engine::Text>>();
    // The click handler must exist before the button, and the caption after it. Both share the
    // slot in pauseLabel, which is filled once the button is made; until then the handler skips
    // the caption.
    engine::Button* pause = ui::TextButton(
        "BtnPause", buttons, {-114, 0}, {210, 70}, kPauseCaption, 30, detector,
        [detector, pauseLabel] {
            // The flag flips first, so the caption names what the next press will do: a paused
            // detector shows "Go on".
            detector->isPause = !detector->isPause;
            if (*pauseLabel)
                (*pauseLabel)->set_text(detector->isPause ? kResumeCaption : kPauseCaption);
        });
    *pauseLabel = pause->gameObject()->Find("Text")->GetComponent<engine::Text>();
    // The buttons are 210 wide around -114 and 114, which leaves 18 units between them.
    engine::Button* save = ui::TextButton("btnSave", buttons, {114, 0}, {210, 70}, "Save", 30,
                                          detector, [detector] { detector->BtnSaveClick(); });
    detector->saveButtonText = save->gameObject()->Find("Text")->GetComponent<engine::Text>();
    return detector;
}

}  // namespace cardmath
