/*
 * Builds the start scene's object tree in code: camera, canvas, account manager and detector, then
 * the start, calibration, consent, language and loader screens side by side under the one canvas.
 * Each builder adds its controller component to the screen's root and ties the buttons to it with
 * lambdas that capture the raw component pointer. Screens whose waking code reads their fields are
 * built switched off and turned on as the last step, so a new field has to be assigned before that
 * step.
 */
#include "scenes/StartScene.h"

#include "account/OruInitManager.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "recognition/ObjectDetector.h"
#include "scenes/CalibrationPanel.h"
#include "scenes/PimJiaoZhengUI.h"
#include "scenes/PrepareData.h"
#include "scenes/StartScreens.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr Color kCream = Color::FromBytes(255, 250, 235);
constexpr Color kSky = Color::FromBytes(205, 230, 250);
// The fourth byte is the opacity: 150 of 255, about 59 percent, so the screen behind stays
// visible.
constexpr Color kDim = Color::FromBytes(20, 30, 60, 150);
constexpr Color kGreen = Color::FromBytes(190, 235, 190);

// A panel over a dimmed screen.
GameObject* Dialog(const char* name, GameObject* parent, Vec2 size, GameObject** box) {
    // The returned object covers the whole screen and the panel is its child, so a caller shows or
    // hides both through it, and puts its content into the panel handed back through box.
    GameObject* screen = ui::Fill(name, parent);
    ui::Paint(screen, kDim);
    *box = ui::Centred("Content", screen, {0, 0}, size);
    ui::Paint(*box, kCream, "panel");
    return screen;
}

// A tablet standing the way the button says, over its caption (the font has no glyph for
// such a shape).
void OrientationButton(engine::Button* button, Vec2 tablet) {
    GameObject* go = button->gameObject();
    // The caption goes below the middle to make room for the tablet above it. The button must have
    // a child named Text, since the result is used at once.
    go->Find("Text")->rectTransform()->set_anchoredPosition({0, -40});
    GameObject* frame = ui::Centred("Tablet", go, {0, 36}, tablet);
    ui::Paint(frame, ui::kInk, "panel");
    // Taking 10 off both sides leaves a border of 5 all round: a 44 by 64 frame holds a 34 by 54
    // screen.
    ui::Paint(ui::Centred("Screen", frame, {0, 0}, tablet - Vec2{10, 10}), kSky);
}

void BuildStartUI(GameObject* canvas) {
    GameObject* root = ui::Fill("PimStartUI", canvas);
    ui::Paint(root, kSky);
    GameObject* logo = ui::Place("ImgLogo", root, {0.5f, 1}, {0, -140}, {620, 160});
    ui::Label(logo, "카드 수학", 96);
    GameObject* content = ui::Centred("content", root, {0, -60}, {620, 420});
    GameObject* question = ui::Place("Question", content, {0.5f, 1}, {0, 0}, {620, 80});
    ui::Label(question, "태블릿을 어떻게 세워 두었나요?", 36);
    // Added while the root is active and before the buttons exist; this is fine because waking
    // this component only shows its own object.
    auto* start = root->AddComponent<PimStartUI>();
    // The greeting's source sits on the same object as the controller, which looks it up there
    // when it plays.
    root->AddComponent<engine::AudioSource>();
    OrientationButton(ui::TextButton("BtnSetShuPing", content, {-150, -40}, {270, 200}, "세로로",
                                     40, start, [start] { start->BtnSetShuPingClick(); }),
                      {44, 64});
    OrientationButton(ui::TextButton("BtnSetHengPing", content, {150, -40}, {270, 200}, "가로로",
                                     40, start, [start] { start->BtnSetHengPingClick(); }),
                      {64, 44});
    GameObject* link = ui::Place("BtnLintText", root, {0.5f, 0}, {0, 40}, {420, 60});
    ui::Label(link, "개인정보 처리방침", 28, TextAnchor::MiddleCenter,
              Color::FromBytes(40, 90, 190));
    // The label becomes a link by getting a button of its own, with the controller passed along as
    // the listener's owner.
    link->AddComponent<engine::Button>()->onClick().AddListener(
        start, [start] { start->BtnLinkTextClick(); });
}

void BuildConsent(GameObject* canvas) {
    GameObject* box = nullptr;
    GameObject* screen = Dialog("PimYinShi", canvas, {640, 640}, &box);
    screen->SetActive(false);  // wakes once built
    auto* consent = screen->AddComponent<PimYinShi>();
    GameObject* title = ui::Place("Title", box, {0.5f, 1}, {0, -30}, {580, 60});
    ui::Label(title, "개인정보 보호 안내", 40);
    GameObject* text = ui::Place("Text", box, {0.5f, 1}, {0, -110}, {560, 280});
    ui::Label(text,
              "카드 수학은 카메라로 패드 위의 카드만 읽어요.\n사진은 기기 밖으로 보내지 "
              "않아요.\n선생님 계정으로 로그인하면 학습 기록이\n학급 서비스로 보내져요.",
              26, TextAnchor::UpperLeft);
    // Takes the same rectangle as the text above and is switched off, so only the text shows.
    GameObject* scroll = ui::Place("Scroll View", box, {0.5f, 1}, {0, -110}, {560, 280});
    scroll->SetActive(false);
    GameObject* link = ui::Place("BtnLintText", box, {0.5f, 0}, {0, 170}, {420, 50});
    ui::Label(link, "전문 보기", 26, TextAnchor::MiddleCenter, Color::FromBytes(40, 90, 190));
    link->AddComponent<engine::Button>()->onClick().AddListener(
        consent, [consent] { consent->BtnLinkTextClick(); });

    GameObject* toggleObject = ui::Place("ToggleGou", box, {0.5f, 0}, {0, 110}, {420, 56});
    ui::Paint(toggleObject, Color::FromBytes(255, 255, 255, 0));  // the whole row takes the tap
    GameObject* check = ui::Place("Background", toggleObject, {0, 0.5f}, {0, 0}, {48, 48});
    ui::Paint(check, Color::white(), "panel");
    GameObject* mark = ui::Centred("Checkmark", check, {0, 0}, {36, 36});
    ui::Label(mark, "✔", 32);
    GameObject* toggleLabel = ui::Place("Label", toggleObject, {0, 0.5f}, {64, 0}, {350, 56});
    ui::Label(toggleLabel, "위 내용에 동의해요", 28, TextAnchor::MiddleLeft);
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    // The toggle shows its state through the mark alone; the white box behind it stays visible
    // either way.
    toggle->set_graphic(mark);
    // Keeps the controller's copy of the state in step with the taps; that copy, not the toggle,
    // is what the OK button stores.
    toggle->onValueChanged().AddListener(
        consent, [consent](bool on) { consent->AgreeToggleValueChange(on); });
    // Has to be set before the screen wakes, because waking may show the screen and copy the
    // stored consent into this toggle.
    consent->agreeToggle = toggle;

    ui::TextButton(
        "BtnOk", box, {0, -250}, {240, 80}, "확인", 34, consent,
        [consent] { consent->BtnOkClick(); }, kGreen);
    // Centred 270 right and up in a 640 square panel, the 56 wide cross ends at 298 and so stays
    // 22 inside the edge at 320.
    GameObject* close = ui::Centred("BtnClose", box, {270, 270}, {56, 56});
    ui::Paint(close, Color::white(), "cross");
    close->AddComponent<engine::Button>()->onClick().AddListener(
        consent, [consent] { consent->BtnCloseClick(); });
    screen->SetActive(true);
}

void BuildLanguage(GameObject* canvas) {
    GameObject* box = nullptr;
    GameObject* screen = Dialog("PimSelectLanguageUI", canvas, {560, 400}, &box);
    // The shared helper names every panel Content; this one is renamed, so a search by name must
    // use the new name.
    box->set_name("ImgBg");
    screen->SetActive(false);  // wakes once built
    auto* language = screen->AddComponent<PimSelectLanguageUI>();
    GameObject* title = ui::Place("Title", box, {0.5f, 1}, {0, -30}, {500, 60});
    ui::Label(title, "언어 / 语言", 40);
    ui::TextButton("BtnHy", box, {0, 30}, {360, 90}, "한국어", 38, language,
                   [language] { language->BtnHyClick(); });
    ui::TextButton("BtnZh", box, {0, -100}, {360, 90}, "中文", 38, language,
                   [language] { language->BtnZhClick(); });
    // Waking may switch the screen off again at once, when a language is already stored.
    screen->SetActive(true);
}

// One layout of the calibration screen.
void BuildCalibrationLayout(GameObject* screen, PimJiaoZhengUI* calibration, bool portrait) {
    // Called once for each orientation, so both layouts exist together under the same screen; the
    // differing names tell them apart.
    GameObject* content = ui::Fill(portrait ? "Content" : "Content-Hp", screen);
    // The play area beside the landscape desk panel, above the portrait drawer.
    auto* rt = content->rectTransform();
    if (portrait) {
        // The area is 430 shorter than the screen and moved up by half of that, so its top edge
        // stays put and the lowest 430 are left free. The landscape branch does the same sideways
        // and frees 330 at the right.
        rt->set_sizeDelta({0, -430});
        rt->set_anchoredPosition({0, 215});
    } else {
        rt->set_sizeDelta({-330, 0});
        rt->set_anchoredPosition({-165, 0});
    }
    // Beside the desk the title is narrower, so the back button stands clear of it.
    const float titleWidth = portrait ? 420 : 360;
    GameObject* title = ui::Place("ImgTitile", content, {0.5f, 1}, {0, -10}, {titleWidth, 60});
    ui::Paint(title, kSky, "panel");
    ui::Label(title, "카메라 맞추기", 34);
    title->AddComponent<engine::Button>()->onClick().AddListener(
        calibration, [calibration] { calibration->BtnImgTitleClick(); });
    GameObject* tip =
        ui::Place("TipText", content, {0.5f, 1}, {0, -76}, {portrait ? 740.f : 680.f, 96});
    auto* tipText = tip->AddComponent<engine::Text>();
    tipText->set_fontSize(portrait ? 21 : 19);
    tipText->set_alignment(TextAnchor::MiddleCenter);
    tipText->set_color(ui::kInk);

    // The camera picture as the camera delivers it, on a rounded panel that leaves room
    // enough at its corners (and over its drop shadow at the bottom) for the picture's
    // square corners to stay on it.
    constexpr float kPanelSide = 0.06f, kPanelTop = 0.06f, kPanelBottom = 0.085f;
    const Vec2 viewSize = portrait ? Vec2{360, 270} : Vec2{440, 330};
    // Works back from the picture to the frame, as the margins are shares of the frame's size.
    // Upright, 360 / 0.88 gives about 409 and 270 / 0.855 about 316; in landscape the frame is 500
    // by about 386.
    const Vec2 frameSize = {viewSize.x / (1 - 2 * kPanelSide),
                            viewSize.y / (1 - kPanelTop - kPanelBottom)};
    const float viewY = portrait ? -70 : -20;
    // The bottom margin is the larger, so the frame is centred a little below the picture: upright
    // by 316 * 0.025 / 2, about 4, which puts it near -74 for a picture at -70.
    const float frameY = viewY - frameSize.y * (kPanelBottom - kPanelTop) / 2;
    GameObject* frame = ui::Centred("ImgKuang", content, {0, frameY}, frameSize);
    ui::Paint(frame, Color::FromBytes(90, 110, 160), "panel");
    GameObject* mask = ui::Centred("ImgMask", content, {0, viewY}, viewSize);
    GameObject* view = ui::Fill("RawImageWebCam", mask);
    view->AddComponent<engine::RawImage>();
    GameObject* bottom = ui::Place("ImgBottom", content, {0.5f, 0}, {0, 6}, {600, 8});
    ui::Paint(bottom, Color::FromBytes(90, 110, 160));

    constexpr Vec2 kBackSize{130, 64};
    constexpr float kBesideTitle = 16;
    // In landscape the button stands left of the centred title: half of 360 + 130 is 245, and 16
    // more gives -261. Its right edge is then at -196, 16 short of the title's edge at -180.
    // Changing either width keeps that gap.
    const float backX = portrait ? -300.f : -(titleWidth + kBackSize.x) / 2 - kBesideTitle;
    ui::TextButton("Btn_Back", content, {backX, portrait ? 250.f : 330.f}, kBackSize, "◀ 뒤로", 28,
                   calibration, [calibration] { calibration->BtnBackClick(); });
    // Upright it stands beside the framed picture, clear of it and of the screen's edge.
    ui::TextButton(
        "BtnNext", content, {portrait ? 295.f : 0.f, portrait ? -150.f : -310.f},
        {portrait ? 150.f : 170.f, 80}, "다음 ▶", 34, calibration,
        [calibration] { calibration->BtnNextClick(); }, kGreen);
}

void BuildCalibration(GameObject* canvas, GameObject* detector) {
    GameObject* screen = ui::Fill("PimJiaoZhengUI", canvas);
    ui::Paint(screen, kCream);
    screen->SetActive(false);  // wakes once built
    auto* calibration = screen->AddComponent<PimJiaoZhengUI>();
    screen->AddComponent<CameraView>();
    // Handed over while the detector is still inactive; the screen holds the object itself, so
    // that it can switch it on.
    calibration->objectDetect = detector;
    BuildCalibrationLayout(screen, calibration, true);
    BuildCalibrationLayout(screen, calibration, false);
    // By now both layouts, the camera view and the detector are in place. The developer panel
    // below is assigned only after this, so waking code can't count on it.
    screen->SetActive(true);
    // The developer panel over the corrected view, shown by a tap on the title.
    calibration->devPanel = CalibrationPanel::Build(canvas);
}

void BuildLoader(GameObject* canvas) {
    GameObject* root = ui::Fill("PrepareData", canvas);
    root->AddComponent<engine::Image>()->set_color(Color::FromBytes(0, 0, 0, 0));
    // The invisible image covers the whole canvas and would otherwise take the taps meant for the
    // screens it lies over.
    root->GetComponent<engine::Image>()->set_raycastTarget(false);
    auto* loader = root->AddComponent<PrepareData>();
    // Names of the process-wide objects for the loader; the rest reminder is one of them.
    loader->persistentObjectNames = {"ButtonSoundController", "MyLevelDataMgr", "RestPromptCanvas"};

    GameObject* sliderObject = ui::Centred("Slider", root, {0, -80}, {420, 28});
    ui::Paint(sliderObject, Color::FromBytes(215, 220, 230), "panel");
    GameObject* fillArea = ui::Fill("Fill Area", sliderObject);
    GameObject* fill = ui::Fill("Fill", fillArea);
    ui::Paint(fill, Color::FromBytes(60, 160, 90), "panel");
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->set_fillRect(fill);
    // Starts the bar empty without calling any listener.
    slider->SetValueWithoutNotify(0);
    sliderObject->SetActive(false);
    loader->slider = slider;

    GameObject* waiting = ui::Centred("WaitingAnimation", root, {0, 20}, {240, 80});
    ui::Label(waiting, "불러오는 중", 30);
    // The dots bob about their own row under the words, clear of them and of the bar.
    GameObject* dots = ui::Centred("Dots", waiting, {0, -50}, {120, 22});
    // The row is centred at -30 in the loader. With 10 of swing and a dot radius of 11 the lowest
    // point is -51, still 15 above the bar's top edge at -66.
    dots->AddComponent<WaitingAnimation>()->amplitude = 10;
    for (int i = 0; i < 3; ++i) {
        // Centres at -40, 0 and 40: dots 22 wide leave gaps of 18, and the row of 102 fits the 120
        // wide parent.
        GameObject* dot = ui::Centred("Dot", dots, {-40.0f + 40.0f * i, 0}, {22, 22});
        ui::Paint(dot, Color::FromBytes(60, 160, 90), "dot");
    }
    waiting->SetActive(false);
    loader->waitingAnimationObj = waiting;

    GameObject* box = nullptr;
    GameObject* missing = Dialog("MissingDialog", root, {600, 360}, &box);
    GameObject* text = ui::Place("Text", box, {0.5f, 1}, {0, -30}, {540, 180});
    // Left empty here, since the words depend on which objects turn out to be missing.
    loader->missingText = ui::Label(text, "", 28);
    ui::TextButton(
        "BtnGoOn", box, {-130, -110}, {220, 80}, "계속", 32, loader,
        [loader] { loader->GoOnWithoutMissing(); }, kGreen);
    ui::TextButton("BtnQuit", box, {130, -110}, {220, 80}, "끝내기", 32, loader,
                   [loader] { loader->QuitForMissing(); });
    // Hiding the dialog does not stop the loader, whose component sits on the parent object.
    missing->SetActive(false);
    loader->missingDialog = missing;
}

}  // namespace

void StartScene::Build() {
    ui::MakeCamera();
    GameObject* canvas = ui::MakeCanvas("Canvas", GameInfoSet::isShuPing);
    // The utility layer's managers are up before anything asks the service.
    GameObject::Create("OruInitManager")->AddComponent<Nodo::OruInitManager>();
    // The detector wakes when the calibration screen first shows.
    GameObject* detector = GameObject::Create("ObjectDetector");
    // Switched off before the component is added, so that adding it does not wake it.
    detector->SetActive(false);
    detector->AddComponent<ObjectDetector>();

    // Calibration needs the detector made above. The start screen looks for the others only when a
    // button is clicked, so it can be built before them.
    BuildStartUI(canvas);
    BuildCalibration(canvas, detector);
    BuildConsent(canvas);
    BuildLanguage(canvas);
    BuildLoader(canvas);
}

}  // namespace cardmath
