#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/CameraBackend.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "recognition/CalibrationValues.h"
#include "recognition/DeviceClass.h"
#include "recognition/MyInitData.h"
#include "recognition/TargetObject.h"

namespace engine {
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

namespace cardmath {

class DetectionRun;

// Turns the camera into the stream of recognised-card lists: chooses the camera size from the
// device class, opens the camera, loads the calibration, and runs a worker that feeds frames
// to the recogniser (DetectionRun). On the frame loop it captures a frame whenever the worker
// is free (Update) and publishes the latest result in detectedResult (LateUpdate).
//
// Courses read detectedResult every frame and apply TargetObject::IsChanged to it themselves:
// a new list object is published every frame once a result is available.
class ObjectDetector : public engine::SingleInstance<ObjectDetector> {
public:
    using TargetValue = TargetObject::TargetValue;
    using MyInitData = cardmath::MyInitData;

    // The camera device to prefer when several exist (a desktop's second camera is not
    // necessarily the one over the pad); empty: the second when several, else the first.
    static inline std::string preferredWebCamName;
    // In a developer build the simulated codes (moNiAllInputNum) join the published list, so a
    // tester can play without cards.
#ifdef NDEBUG
    static inline bool joinSimulatedInput = false;
#else
    static inline bool joinSimulatedInput = true;
#endif

    // The worker's rest after each detection, read when detection starts: it leaves the
    // tablet's cores to the frame loop. Tests that step frames taking no time shorten it.
    static inline std::chrono::milliseconds restBetweenDetections{50};

    ObjectDetector();
    ~ObjectDetector() override;

    // Classifies the device, chooses the camera size and starts the camera routine.
    void StartDetect();
    // Stops the worker and the camera; finishedAc runs once the camera has stopped (in a later
    // frame, also when no camera was playing).
    void StopCamAndStopDetect(engine::Callback<void()> finishedAc = nullptr);
    // The calibration screen's reset of the stored calibration.
    void DeleteKeys() {
        CalibrationValues::DeleteKeys();
    }
    // Loads the calibration with the row as defaults into the detector and tmpSrcpts.
    void InitData(std::array<float, 8>& tmpSrcpts, const MyInitData& tmpMyData);
    // Hands the calibration in force (jibie, points) to the recogniser: the corrected size
    // follows the scale and the worker's buffers follow the size.
    void ApplyCalibration();
    // Hands srcPoints and the corrected size in force (mDstImgWidth × mDstImgHeight) to the
    // recogniser; the camera and its requested size stay as they are.
    void ApplyMapping();
    // Change rule against lastDetectedResult.
    bool IsDetectedChanged(const std::vector<TargetValue>& list) const {
        return TargetObject::IsChanged(lastDetectedResult, list);
    }
    // Simulated input: adds a code unless present / removes one occurrence.
    void AddMoni(std::int32_t num);
    void RemoveMoni(std::int32_t num);

    // btnSave: a five-second countdown on the label, then the camera picture is written as a
    // JPEG under "/my/" in the data folder.
    void BtnSaveClick();

    // The running camera, or null.
    engine::CameraCapture* camera() const {
        return m_camera.get();
    }
    // Detections completed by the current run (0 without one).
    std::uint64_t detections() const;
    bool isDetecting() const;

    // Published state, read by the courses.
    std::vector<TargetValue> detectedResult;
    std::vector<TargetValue> lastDetectedResult;
    std::int32_t isComNumbers = 1;

    // Camera and calibration.
    std::int32_t mTextureWidth = -1;
    std::int32_t mTextureHeight = -1;
    std::int32_t nWebCamWidth = 640;
    std::int32_t nWebCamHeight = 480;
    std::string mWebCamName;
    std::int32_t mDstImgWidth = 480;
    std::int32_t mDstImgHeight = 680;
    std::int32_t maxResultCount = TargetObject::kResultCapacity;
    float jibie = 1.1f;
    float jibieDelta = 0.05f;
    bool isShuPingPhoneOrPad = true;
    std::int32_t img0Num = 0, img1Num = 0, img2Num = 0, img3Num = 0;
    std::array<float, 8> srcPoints{};

    // Scene settings.
    bool isShowCorrectImage = false;
    bool isStartToDetect = false;
    // The camera and corrected-view previews, when the scene has them.
    engine::Ref<engine::RawImage> imgWebCam;
    engine::Ref<engine::RawImage> imgDstCam;
    // The developer list of recognised items, when the scene has one.
    engine::Ref<engine::Text> resultText;
    // The corrected view, updated each capture while isShowCorrectImage is set.
    std::shared_ptr<engine::Texture2D> texDst;
    // The label of the save button, counting down.
    engine::Ref<engine::Text> saveButtonText;
    // Called once when the calibration card "2" is recognised during calibration.
    engine::Callback<void()> onCalibrationAccepted;
    // Called with the source points whenever a start of detection has loaded the calibration
    // (the calibration screen's developer panel shows the values).
    engine::Callback<void(const std::array<float, 8>&)> onCalibrationLoaded;

    // Simulated input (PimMoniShuru).
    std::vector<std::int32_t> moNiAllInputNum;
    bool isShuruTwoNum = false;
    bool isShuruTwoSameNum = false;
    std::int32_t moshi = 1;
    // Called with the new mode (1 … 4) when key A is pressed / when key B is pressed.
    engine::Callback<void(int)> onMoshiChanged;
    engine::Callback<void()> onTogglePanel;

protected:
    // What the stand-alone variant (MyMathDetection) does differently.
    struct Variant {
        bool acceptCalibration = true;  // the card "2" accepts the calibration
        bool pollMoniKeys = true;       // keys A and B
        bool pauseCameraWhenDisabled = true;
        bool textNeedsCorrectedView = true;  // the developer text only with the corrected view
        int savedPictures = 1;               // 2: also the corrected view (" dst.jpg")
    };
    explicit ObjectDetector(Variant variant);
    // The orientation the device class is taken in.
    virtual bool portrait() const;
    // While true nothing is captured or published.
    virtual bool paused() const {
        return false;
    }
    // After the set-up has started the worker.
    virtual void OnDetectionStarted() {}
    // Called with each captured camera frame.
    virtual void OnFrameCaptured(const std::vector<std::uint8_t>&, int, int) {}

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CameraRoutine();
    engine::Routine SaveCountdown();
    engine::Routine WaitForCameraStop(std::unique_ptr<engine::CameraCapture> camera,
                                      engine::Callback<void()> finishedAc);
    void StartData();
    void StopRun();
    // Buffers and the affine correction for the corrected view of the current size.
    void PrepareCorrectedView();
    void Capture();
    void Publish();
    void PollMoniKeys();
    void LogOnce(int what, const std::string& line,
                 engine::LogLevel level = engine::LogLevel::Warning);

    const Variant m_variant;
    DeviceClass m_device;
    std::unique_ptr<engine::CameraCapture> m_camera;
    std::unique_ptr<DetectionRun> m_run;
    // Runs asked to stop, joined before the next set-up reallocates or remaps.
    std::vector<std::unique_ptr<DetectionRun>> m_stopping;
    std::vector<std::uint8_t> m_correctedColor;
    bool m_cameraWasPlaying = false;
    bool m_cameraLost = false;
    engine::RoutineHandle m_cameraRoutine;
    unsigned m_logged = 0;  // bits of the one-time log lines already written
};

}  // namespace cardmath
