/*
 * Runs the calibration screen: the live camera picture, a preview of the corrected image and the
 * panel with its back, next and title buttons. Show picks the layout for the current orientation,
 * starts or restarts the shared ObjectDetector and fills in the tip text; the detector later calls
 * Show again when a calibration is accepted. CameraView copies frames into the image that Init
 * chose, and Hide resets the preview toggle for the next visit.
 */
#include "scenes/PimJiaoZhengUI.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"
#include "recognition/ObjectDetector.h"
#include "scenes/AppScenes.h"
#include "scenes/CalibrationPanel.h"
#include "scenes/DeskSimulator.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/PrepareData.h"
#include "scenes/StartScreens.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::GameObject;
using engine::Log;

void CameraView::Update() {
    auto* detector = ObjectDetector::Instance();
    engine::CameraCapture* camera = detector ? detector->camera() : nullptr;
    // Skips frames already shown, and a camera that has no size yet.
    if (!camera || !target || camera->frameCount() == m_frame || camera->width() <= 0)
        return;
    if (!camera->GetPixels(m_pixels))
        return;
    // Recorded only after the pixels were read, so a failed read is tried again on the next
    // update.
    m_frame = camera->frameCount();
    // The texture is reused from frame to frame and replaced only when the camera size changes, so
    // the target needs a new reference only then.
    if (!m_texture || m_texture->width() != camera->width() ||
        m_texture->height() != camera->height()) {
        m_texture = std::make_shared<engine::Texture2D>(camera->width(), camera->height());
        target->set_texture(m_texture);
    }
    m_texture->SetPixels(m_pixels);
}

void JiaoZhengDstImgUI::Show() {
    // Tells the detector that the corrected image is wanted; Hide clears the flag again.
    if (auto* detector = ObjectDetector::Instance())
        detector->isShowCorrectImage = true;
    // Over the camera view: centred in portrait, beside the desk panel in landscape.
    const bool portrait = GameInfoSet::isShuPing;
    const engine::Vec2 anchor = portrait ? engine::Vec2{0.5f, 1} : engine::Vec2{0, 1};
    auto* rt = rectTransform();
    rt->SetAnchors(anchor, anchor);
    // Pivot and anchor are the same point, so the offsets are margins from the top edge: 80 down
    // and centred in portrait, 80 down and 2 in from the left in landscape.
    rt->set_pivot(anchor);
    rt->set_anchoredPosition(portrait ? engine::Vec2{0, -80} : engine::Vec2{2, -80});
    gameObject()->SetActive(true);
}

void JiaoZhengDstImgUI::Hide() {
    if (auto* detector = ObjectDetector::Instance())
        detector->isShowCorrectImage = false;
    gameObject()->SetActive(false);
}

void JiaoZhengDstImgUI::Update() {
    // The detector makes a new texture whenever the corrected size changes.
    if (auto* detector = ObjectDetector::Instance(); detector && view)
        view->set_texture(detector->texDst);
}

void PimJiaoZhengUI::Awake() {
    Hide();
    Log::Info("pimjiaozhengUI:", gameObject()->name());
}

// The callbacks are set before StartDetect, so a result that arrives during the start already has
// a receiver. An accepted calibration leads back into Show, which does not start a detector again
// when the orientation is the same and its object is active.
void PimJiaoZhengUI::StartDetector() {
    if (objectDetect && !objectDetect->activeSelf())
        objectDetect->SetActive(true);
    if (auto* detector = ObjectDetector::Instance()) {
        detector->onCalibrationAccepted = engine::Bind(this, [this] { Show(kRecognised); });
        if (CalibrationPanel* panel = devPanel.get())
            detector->onCalibrationLoaded = engine::Bind(
                panel, [panel](const std::array<float, 8>& points) { panel->ShowAllData(points); });
        detector->StartDetect();
    }
}

void PimJiaoZhengUI::Show(const std::string& showText) {
    const bool orientation = GameInfoSet::isShuPing;
    // The first showing counts as a change whatever isShuPing holds, so the pad camera and the
    // desk are set up at least once.
    const bool changed = !m_shownOnce || orientation != isShuPing;
    if (changed)
        AppScenes::UsePadCameraFor(orientation);
    ObjectDetector* detector = ObjectDetector::Instance();
    // Three cases: the same orientation starts the detector only if its object is off; a new
    // orientation with a running instance stops it and starts again from the callback, once the
    // stop is done; with no instance it starts at once.
    if (orientation == isShuPing) {
        Log::Info("相同分辨率");
        if (objectDetect && !objectDetect->activeSelf())
            StartDetector();
    } else if (detector) {
        Log::Info("这里会进入吗?");
        detector->DeleteKeys();
        detector->StopCamAndStopDetect(engine::Bind(this, [this] { StartDetector(); }));
    } else {
        Log::Info("第一次就选了横屏");
        StartDetector();
    }
    gameObject()->SetActive(true);
    // Has to run before the text is set, because it points showShiBieInfoText at the tip of the
    // layout now in use. An empty showText leaves that tip as it is.
    Init();
    if (!showText.empty() && showShiBieInfoText)
        showShiBieInfoText->set_text(showText);
    if (changed)
        ShowDesk();
    // Stored last, since the tests above compare with the orientation of the previous showing.
    isShuPing = orientation;
    m_shownOnce = true;
}

void PimJiaoZhengUI::Init() {
    const bool portrait = GameInfoSet::isShuPing;
    GameObject* portraitLayout = gameObject()->Find("Content");
    GameObject* landscapeLayout = gameObject()->Find("Content-Hp");
    // The parent canvas is fitted to the new orientation before a layout is switched on.
    if (GameObject* canvas = gameObject()->parent())
        ui::FitCanvas(canvas, portrait);
    if (portraitLayout)
        portraitLayout->SetActive(portrait);
    if (landscapeLayout)
        landscapeLayout->SetActive(!portrait);
    content = portrait ? portraitLayout : landscapeLayout;
    // Without a matching layout the text and image references keep their earlier values.
    if (!content)
        return;
    if (GameObject* tip = content->Find("TipText"))
        showShiBieInfoText = tip->GetComponent<engine::Text>();
    if (GameObject* view = content->Find("ImgMask/RawImageWebCam"))
        rawWebCamImg = view->GetComponent<engine::RawImage>();
    if (auto* view = GetComponent<CameraView>())
        view->target = rawWebCamImg;
}

void PimJiaoZhengUI::ShowDesk() {
    const AppScenes::Options& options = AppScenes::options();
    // The old desk goes before the options are checked, so none is left in the previous layout
    // even when no new one is made.
    if (m_desk)
        GameObject::Destroy(m_desk.get());
    m_desk = nullptr;
    if (!options.deskSimulator || !options.pad || !gameObject()->parent())
        return;
    const PlaySceneLayout layout = PlaySceneLayout::For(GameInfoSet::isShuPing, true);
    DeskSimulator* desk = DeskSimulator::Create(gameObject(), options.pad, layout);
    m_desk = desk->gameObject();
}

// Leaves the detector running; only the panel and the preview are hidden. Awake uses it too, so
// the screen begins hidden.
void PimJiaoZhengUI::Hide() {
    if (content)
        content->SetActive(false);
    if (auto* preview = JiaoZhengDstImgUI::Instance())
        preview->Hide();
    // Makes the next title click open the preview, matching the preview just hidden.
    isBtnImgClickTimes = true;
    gameObject()->SetActive(false);
}

void PimJiaoZhengUI::BtnBackClick() {
    Log::Info("BtnBackClick");
    Hide();
    GameInfoSet::isShuPing = true;
    engine::Screen::set_orientation(engine::ScreenOrientation::Portrait);
    // Refitted here because Init, which otherwise fits the canvas, runs only from Show, and the
    // start screen needs portrait now.
    if (GameObject* canvas = gameObject()->parent())
        ui::FitCanvas(canvas, true);
    if (auto* start = PimStartUI::Instance())
        start->Show();
}

void PimJiaoZhengUI::BtnNextClick() {
    Log::Info("BtnNextClick");
    // The loader is optional: without it the flags are still set and the panel still closes.
    if (auto* loader = PrepareData::Instance())
        loader->StartLoad();
    GameInfoSet::isStartJiSuanXiuXiTime = true;
    Hide();
    GameInfoSet::isJiaoZhun = true;
}

void PimJiaoZhengUI::BtnImgTitleClick() {
    Log::Info("BtnImgTitleClick");
    if (auto* preview = JiaoZhengDstImgUI::Instance()) {
        if (isBtnImgClickTimes)
            preview->Show();
        else
            preview->Hide();
    }
    // True means the next click shows the preview: after Hide, the first click opens it and the
    // second closes it.
    isBtnImgClickTimes = !isBtnImgClickTimes;
}

}  // namespace cardmath
