/*
 * Runs the detector as a stand-alone scene that begins detection on Start, whatever
 * isStartToDetect says, and shows each captured frame in the preview.
 */
#include "MyMathDetection.h"

#include "engine/RawImage.h"
#include "engine/Texture2D.h"

namespace cardmath {

ObjectDetector::Variant MyMathDetection::StandAlone() {
    Variant v;
    v.acceptCalibration = false;
    v.pollMoniKeys = false;
    v.pauseCameraWhenDisabled = false;
    v.textNeedsCorrectedView = false;
    v.savedPictures = 2;
    return v;
}

MyMathDetection::MyMathDetection() : ObjectDetector(StandAlone()) {
    isShowCorrectImage = true;
}

void MyMathDetection::Start() {
    StartDetect();
}

void MyMathDetection::OnFrameCaptured(const std::vector<std::uint8_t>& rgba, int width,
                                      int height) {
    // The texture is replaced only when the frame size changes.
    if (!texCamera || texCamera->width() != width || texCamera->height() != height)
        texCamera = std::make_shared<engine::Texture2D>(width, height);
    texCamera->SetPixels(rgba);
    if (imgWebCam)
        imgWebCam->set_texture(texCamera);
}

void MyMathDetection::ExitThreadAndStopCam() {
    StopCamAndStopDetect();
}

void MyMathDetection::UnregisterInstance() {
    // An older detector being destroyed must not clear the pointer of a newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

}  // namespace cardmath
