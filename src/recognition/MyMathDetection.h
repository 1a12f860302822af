#pragma once

#include <memory>

#include "recognition/ObjectDetector.h"

namespace cardmath {

// The stand-alone detector of the card-detection scene: it starts the camera by itself, always
// shows the camera picture and the corrected view, lists the items in its own text and can be
// paused. It is the object detector with its own orientation setting and without the
// calibration acceptance and the simulated-input keys; nothing else refers to it, and it does
// not take ObjectDetector::Instance().
class MyMathDetection : public ObjectDetector {
public:
    MyMathDetection();
    ~MyMathDetection() override { UnregisterInstance(); }

    static MyMathDetection* Instance() { return s_instance; }

    // While set nothing is captured or published, so the list and the pictures freeze.
    bool isPause = true;
    // This scene's orientation (the process-wide one is not used).
    bool isShuPing = true;
    // The camera picture, updated with every captured frame.
    std::shared_ptr<engine::Texture2D> texCamera;

    // Stops the worker and drops the camera at once (also when destroyed).
    void ExitThreadAndStopCam();

protected:
    bool portrait() const override { return isShuPing; }
    bool paused() const override { return isPause; }
    void OnDetectionStarted() override { isPause = false; }
    void OnFrameCaptured(const std::vector<std::uint8_t>& rgba, int width, int height) override;
    void Start() override;
    void RegisterInstance() override { s_instance = this; }
    void UnregisterInstance() override;

private:
    static Variant StandAlone();
    static inline MyMathDetection* s_instance = nullptr;
};

}  // namespace cardmath
