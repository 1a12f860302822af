#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

namespace cardmath {

class CalibrationPanel;
class ObjectDetector;

// Shows the detector's live camera picture in a raw image, a new copy whenever the camera has
// delivered a new frame.
class CameraView : public engine::Component {
public:
    engine::Ref<engine::RawImage> target;

protected:
    void Update() override;

private:
    std::shared_ptr<engine::Texture2D> m_texture;
    std::uint64_t m_frame = 0;
    std::vector<std::uint8_t> m_pixels;
};

// The corrected-view preview with the developer panel: the pad as the recogniser sees it.
class JiaoZhengDstImgUI : public engine::SingleInstance<JiaoZhengDstImgUI> {
public:
    engine::Ref<engine::RawImage> view;
    void Show();
    void Hide();

protected:
    void Awake() override { Hide(); }
    void Update() override;
};

// The calibration screen: the camera through the mirror, how to set the mirror, a word when
// the card "2" is read, and Next on to the menu. A layout per orientation ("Content",
// "Content-Hp"); the detector's object starts inactive and is started at the first show.
class PimJiaoZhengUI : public engine::SingleInstance<PimJiaoZhengUI> {
public:
    static constexpr const char* kRecognised = "인식되었습니다.";

    void Show(const std::string& showText);
    void Hide();
    void Init();
    void BtnBackClick();
    void BtnNextClick();
    void BtnImgTitleClick();

    // The detector's scene object.
    engine::Ref<engine::GameObject> objectDetect;
    // The developer panel, shown with the corrected view.
    engine::Ref<CalibrationPanel> devPanel;
    // Which layout is in use, and its parts.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> showShiBieInfoText;
    engine::Ref<engine::RawImage> rawWebCamImg;
    bool isBtnImgClickTimes = true;
    bool isShuPing = true;

protected:
    void Awake() override;

private:
    void StartDetector();
    void ShowDesk();

    bool m_shownOnce = false;
    engine::Ref<engine::GameObject> m_desk;
};

}  // namespace cardmath
