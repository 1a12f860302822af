/*
 * Lays out a fixed scene from code and keeps it moving. Build makes the camera and world sprites
 * first, then a canvas whose children are placed in the pixels of a 768 x 1024 reference screen,
 * and starts the tweens and the sound. From then on a DemoPreview component repaints its texture
 * and refits the canvas in each update, while listeners answer a button and the landscape toggle.
 * HoldButton runs later and finds its widgets by path, so it relies on the names Build gives them.
 */
#include "DemoUi.h"

#include <cmath>
#include <cstdint>

#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/Tweens.h"
#include "engine/UiBuilder.h"

namespace cardmath {

using namespace engine;

namespace {

constexpr Color kInk = Color::FromBytes(40, 50, 90);
constexpr Color kTrack = Color::FromBytes(215, 220, 230);
constexpr Color kBlue = Color::FromBytes(60, 120, 220);

// Refreshes a raw image's pixels every frame, as a camera preview does, and keeps the
// canvas fitted to the screen's orientation; Escape (the back key) ends the demo.
class DemoPreview : public Component {
public:
    // Shared with the RawImage that Build adds, so the pixels written here are the ones shown. The
    // colour ramps in Update repeat the numbers 160 and 120 and have to change with them.
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(160, 120);

    void Update() override {
        auto& px = texture->mutablePixels();
        // The pattern moves 60 columns a second. Results past 255 wrap in the uint8_t cast: with x
        // + shift = 200, 200 * 255 / 160 is 318, stored as 62, so the ramp repeats as time goes
        // on.
        const int shift = static_cast<int>(Time::time() * 60);
        for (int y = 0; y < texture->height(); ++y) {
            for (int x = 0; x < texture->width(); ++x) {
                // Rows lie one after another at four bytes a pixel: x 2 in row 1 starts at byte (1
                // * 160 + 2) * 4 = 648.
                uint8_t* p = &px[(static_cast<size_t>(y) * texture->width() + x) * 4];
                p[0] = static_cast<uint8_t>((x + shift) * 255 / 160);
                p[1] = static_cast<uint8_t>(y * 255 / 120);
                p[2] = 200;
                p[3] = 255;
            }
        }
        // The pixels are edited in place, so Apply comes after the whole loop to hand over a
        // finished picture.
        texture->Apply();
        // The system back key leaves the demo.
        if (Input::GetKeyDown(KeyCode::Escape))
            Application::Quit();
        // Portrait fits the width, landscape the height: the layout stays whole either way.
        if (canvas)
            canvas->set_matchWidthOrHeight(Screen::isPortrait() ? 0.0f : 1.0f);
    }

    Canvas* canvas = nullptr;
};

}  // namespace

void DemoUi::Build() {
    auto load = [](const char* path) { return Resources::LoadSprite(path); };
    // The world: one unit is 100 pixels of the 1024-pixel-high reference screen.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // This is half the visible height in units: 2 * 5.12 units at 100 pixels each give the 1024
    // pixels of the reference screen.
    camera->set_orthographicSize(5.12f);
    camera->set_backgroundColor(Color::FromBytes(250, 250, 245));

    GameObject* world = GameObject::Create("World");
    auto sprite = [&](const char* name, const char* picture, Vec3 at, float scale) {
        GameObject* go = GameObject::Create(name, world);
        go->transform().set_localPosition(at);
        go->transform().set_localScale({scale, scale, 1});
        go->AddComponent<SpriteRenderer>()->set_sprite(load(picture));
        return go;
    };
    sprite("Car", "Images/Things/w031", {-2.6f, 0.7f, 0}, 0.6f);
    // Negative scale mirrors: the same car facing the other way.
    GameObject* mirrored = sprite("CarMirrored", "Images/Things/w031", {-1.0f, 0.7f, 0}, 0.6f);
    mirrored->transform().set_localScale({-0.6f, 0.6f, 1});
    GameObject* dog = sprite("Dog", "Images/Things/w013", {0.6f, 0.7f, 0}, 0.5f);
    // Yoyo runs the path back to its start, so the endless loop has no jump from the last point to
    // the first.
    Tweens::MovePath(dog, {{1.6f, 1.1f, 0}, {2.6f, 0.7f, 0}}, 2.0f, PathType::CatmullRom)
        .SetLoops(-1, LoopType::Yoyo);
    GameObject* fish = sprite("Fish", "Images/Things/w019", {0.4f, -0.9f, 0}, 0.45f);
    fish->GetComponent<SpriteRenderer>()->set_color(Color::FromBytes(255, 200, 200));
    // A full turn in 4 seconds is 90 degrees a second. The linear ease keeps that speed across the
    // seam between loops, where an eased turn would slow down and start again.
    Tweens::Rotate(fish, {0, 0, 360}, 4.0f).SetEase(Ease::Linear).SetLoops(-1);

    // The UI canvas on top.
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    // Set here as well as in DemoPreview::Update, so the canvas is already fitted before the first
    // update.
    canvasObject->AddComponent<Canvas>()->set_matchWidthOrHeight(Screen::isPortrait() ? 0.0f
                                                                                      : 1.0f);
    GameObject* canvas = canvasObject;

    UiBuilder::AddText(UiBuilder::Place("Title", canvas, 0, 20, 768, 64),
                       "숫자 카드 놀이 · 认数 数数", 44, TextAnchor::MiddleCenter, kInk);
    UiBuilder::AddText(
        UiBuilder::Place("RichText", canvas, 40, 96, 688, 48),
        "사과가 <color=#ff139eff>3</color>개, 배가 <color=#2a9d8fff>4</color>개 있어요", 32,
        TextAnchor::MiddleLeft, kInk);
    UiBuilder::AddText(UiBuilder::Place("Paragraph", canvas, 40, 156, 340, 120),
                       "카드를 패드 위에 놓으면 앱이 읽고 말해 줘요.\n加减乘除都可以!", 26,
                       TextAnchor::UpperLeft, kInk);

    // Radial fill at 30 %, from twelve o'clock clockwise: the colour picture over its grey
    // twin, as the waiting ring fills.
    GameObject* ring = UiBuilder::Place("Timer", canvas, 420, 140, 150, 150);
    UiBuilder::AddImage(ring, Color::white(), load("Images/Things/h006"));
    // The coloured picture is a child stretched over the grey one, so the grey shows wherever the
    // fill has not reached.
    auto* pie = UiBuilder::AddImage(UiBuilder::Stretch("Fill", ring), Color::white(),
                                    load("Images/Things/w006"));
    pie->set_type(ImageType::Filled);
    pie->set_fillMethod(FillMethod::Radial360);
    pie->set_fillOrigin(2);
    // 0.3 * 360 gives a slice of 108 degrees. The 30% label below is plain text and has to be
    // changed along with it.
    pie->set_fillAmount(0.3f);
    UiBuilder::AddText(UiBuilder::Place("Percent", canvas, 420, 290, 150, 40), "30%", 30,
                       TextAnchor::MiddleCenter, kInk);

    // Horizontal fill at 60 %.
    GameObject* bar = UiBuilder::Place("Progress", canvas, 40, 300, 340, 28);
    UiBuilder::AddImage(bar, kTrack);
    auto* barFill =
        UiBuilder::AddImage(UiBuilder::Stretch("Fill", bar), Color::FromBytes(80, 180, 110));
    barFill->set_type(ImageType::Filled);
    barFill->set_fillMethod(FillMethod::Horizontal);
    // Shows 0.6 * 340 = 204 of the bar's reference pixels and leaves the track visible in the
    // rest.
    barFill->set_fillAmount(0.6f);

    // A raw image refreshed every frame.
    GameObject* preview = UiBuilder::Place("Preview", canvas, 590, 150, 150, 112);
    auto* driver = preview->AddComponent<DemoPreview>();
    driver->canvas = canvasObject->GetComponent<Canvas>();
    preview->AddComponent<RawImage>()->set_texture(driver->texture);

    // Buttons: one as it rests, one held down.
    auto button = [&](const char* name, float x, const std::string& text) {
        GameObject* go = UiBuilder::Place(name, canvas, x, 700, 200, 80);
        UiBuilder::AddImage(go, kBlue);
        go->AddComponent<Button>();
        UiBuilder::AddText(UiBuilder::Stretch("Text", go), text, 32, TextAnchor::MiddleCenter,
                           Color::white());
        return go;
    };
    GameObject* ok = button("BtnOk", 40, "확인");
    // Sound: a chime when the demo starts, a click for the button.
    auto* sound = canvas->AddComponent<AudioSource>();
    if (auto chime = Resources::LoadAudioClip("Audios/UI/chime"))
        sound->PlayOneShot(chime);
    auto click = Resources::LoadAudioClip("Audios/UI/click");
    // The lambda holds its own copies of sound and click, since Build's locals are gone by the
    // time the button is pressed.
    ok->GetComponent<Button>()->onClick().AddListener(ok, [sound, click] {
        if (click)
            sound->PlayOneShot(click);
    });
    // HoldButton looks this up as /Canvas/BtnPressed, and the input field below as
    // /Canvas/InputName, so both must keep their names and stay directly under the canvas.
    button("BtnPressed", 260, "눌렀어요");

    // Toggles, on and off.
    auto toggle = [&](const char* name, float y, const std::string& text, bool on) {
        GameObject* go = UiBuilder::Place(name, canvas, 40, y, 300, 48);
        GameObject* boxObject = UiBuilder::Place("Background", go, 0, 0, 48, 48);
        UiBuilder::AddImage(boxObject, kTrack);
        GameObject* check = UiBuilder::Place("Checkmark", boxObject, 8, 8, 32, 32);
        UiBuilder::AddImage(check, Color::FromBytes(80, 180, 110));
        auto* t = go->AddComponent<Toggle>();
        t->set_graphic(check);
        t->set_isOn(on);
        UiBuilder::AddText(UiBuilder::Place("Label", go, 60, 0, 240, 48), text, 28,
                           TextAnchor::MiddleLeft, kInk);
        return t;
    };
    toggle("ToggleSound", 810, "소리 켜기", true);
    // Turns the screen at run time, as the start screen's orientation choice does.
    Toggle* landscape = toggle("ToggleLandscape", 870, "가로 화면", !Screen::isPortrait());
    landscape->onValueChanged().AddListener(landscape, [](bool on) {
        Screen::set_orientation(on ? ScreenOrientation::LandscapeLeft
                                   : ScreenOrientation::Portrait);
    });

    // A slider at 60 %.
    GameObject* sliderObject = UiBuilder::Place("Slider", canvas, 400, 822, 320, 24);
    UiBuilder::AddImage(sliderObject, kTrack);
    GameObject* fillArea = UiBuilder::Stretch("Fill Area", sliderObject);
    GameObject* sliderFill = UiBuilder::Stretch("Fill", fillArea);
    UiBuilder::AddImage(sliderFill, kBlue);
    GameObject* handleArea = UiBuilder::Stretch("Handle Slide Area", sliderObject);
    GameObject* handle = GameObject::CreateUI("Handle", handleArea);
    handle->rectTransform()->set_sizeDelta({40, 40});
    UiBuilder::AddImage(handle, Color::FromBytes(40, 80, 170));
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->set_fillRect(sliderFill);
    slider->set_handleRect(handle);
    // The value comes last, when the slider already knows the fill and handle it has to move.
    slider->set_value(0.6f);

    // An input field with the focus and Korean text typed into it.
    GameObject* fieldObject = UiBuilder::Place("InputName", canvas, 400, 880, 320, 64);
    UiBuilder::AddImage(fieldObject, Color::white());
    GameObject* placeholder = UiBuilder::Place("Placeholder", fieldObject, 12, 0, 296, 64);
    UiBuilder::AddText(placeholder, "이름을 입력하세요", 26, TextAnchor::MiddleLeft,
                       Color::FromBytes(160, 160, 170));
    Text* fieldText = UiBuilder::AddText(UiBuilder::Place("Text", fieldObject, 12, 0, 296, 64), "",
                                         28, TextAnchor::MiddleLeft, kInk);
    auto* field = fieldObject->AddComponent<InputField>();
    field->set_textComponent(fieldText);
    field->set_placeholder(placeholder);
    // Focus and typing come after the text and placeholder are attached, as the typed name needs a
    // Text to appear in.
    field->ActivateInputField();
    field->Type("민준");
}

void DemoUi::HoldButton() {
    GameObject* button = GameObject::FindByPath("/Canvas/BtnPressed");
    Engine* engine = Engine::Current();
    // Without the demo scene or a running engine there is nothing to press, and the call does
    // nothing.
    if (!button || !engine)
        return;
    auto corners = button->rectTransform()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    const Vec2 centre = (corners[0] + corners[2]) / 2;
    // World corners count y upwards, so the event's y is flipped: on a screen 1024 high, a centre
    // at y 284 is pushed as 740.
    InputEvent down;
    down.type = InputEventType::PointerDown;
    // Platform events are window pixels, y down.
    down.position = {centre.x, Screen::height() - centre.y};
    // No PointerUp follows, which is what keeps the button held in later frames.
    engine->PushInput(down);
    // The press ends the field's edit, as a real one does; the picture shows it focused again.
    if (GameObject* fieldObject = GameObject::FindByPath("/Canvas/InputName"))
        if (auto* field = fieldObject->GetComponent<InputField>())
            field->After(0, [field] { field->ActivateInputField(); });
}

}  // namespace cardmath
