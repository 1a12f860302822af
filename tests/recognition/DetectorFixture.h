#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <opencv2/core/utility.hpp>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "harness/Harness.h"
#include "platform/camera/VirtualPadCamera.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

// The real detector on the headless engine, looking at the virtual pad with the real
// recogniser. Frames are paced like the app's (60 a second of real time), since the worker
// and the camera run in real time.
class DetectorFixture : public ::testing::Test {
protected:
    using Rows = std::vector<vision::CalibrationRow>;

    // A 768 × 1024 portrait screen; at 400 dpi it is a 3.2-inch phone.
    explicit DetectorFixture(Rows modes = {vision::CalibrationRow::Phone()}, float dpi = 400) {
#if defined(__SANITIZE_THREAD__)
        // OpenCV's own thread pool is not instrumented: its hand-offs read as races.
        cv::setNumThreads(0);
#endif
        GameInfoSet::ResetToDefaults();
        GameInfoSet::isJiaoZhun = true;
        engine::Screen::set_dpi(dpi);
        auto camera = std::make_unique<VirtualPadCamera>(std::move(modes));
        m_pad = camera->sharedPad();
        m_harness.engine().SetCamera(std::move(camera));
    }
    ~DetectorFixture() override {
        ObjectDetector::preferredWebCamName.clear();
        GameInfoSet::ResetToDefaults();
        engine::PlayerPrefs::Close();
    }

    VirtualPad& pad() {
        return *m_pad;
    }
    // Another camera instead of the virtual pad.
    void UseCamera(std::unique_ptr<engine::CameraBackend> camera) {
        m_harness.engine().SetCamera(std::move(camera));
    }
    harness::Harness& harness() {
        return m_harness;
    }

    ObjectDetector* AddDetector(bool startToDetect = true) {
        auto* object = engine::GameObject::Create("Detector");
        auto* detector = object->AddComponent<ObjectDetector>();
        detector->isStartToDetect = startToDetect;
        return detector;
    }

    // One app frame: the engine's frame, then the rest of the 1/60 s in real time.
    void PacedFrame() {
        const auto next = m_lastFrame + std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        m_lastFrame = std::chrono::steady_clock::now();
        m_harness.Step();
    }

    // Runs paced frames until the published list reads as the codes; the frames taken, or -1
    // after maxFrames.
    int FramesUntil(const ObjectDetector& detector, const std::vector<int>& codes,
                    int maxFrames = kFrameBound) {
        std::vector<TargetObject::TargetValue> expected;
        for (int code : codes)
            expected.push_back(TargetObject::FromCode(code));
        for (int frame = 1; frame <= maxFrames; ++frame) {
            PacedFrame();
            if (!TargetObject::IsChanged(expected, detector.detectedResult))
                return frame;
        }
        return -1;
    }

    bool FramesWhile(const std::function<bool()>& condition, int maxFrames = kFrameBound) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (!condition())
                return true;
            PacedFrame();
        }
        return !condition();
    }

    // A card change reaches detectedResult within this many frames (2 s at 60 frames a
    // second): at most two camera frames, two detections and two 50 ms worker rests, with
    // room to spare. The sanitizer builds render and recognise several times slower, and on a
    // loaded machine a 1280 × 720 frame alone can take most of 2 s: they get 10 s.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    static constexpr int kFrameBound = 600;
#else
    static constexpr int kFrameBound = 120;
#endif

private:
    harness::Harness m_harness;
    std::shared_ptr<VirtualPad> m_pad;
    std::chrono::steady_clock::time_point m_lastFrame = std::chrono::steady_clock::now();
};

}  // namespace cardmath
