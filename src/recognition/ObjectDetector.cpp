/*
 * Drives card detection from the camera to the published list. StartDetect picks a camera size and
 * starts CameraRoutine, which opens the device over several frames and ends in StartData, where
 * the calibration is loaded and a DetectionRun is started. From then on Update offers camera
 * frames to that run and LateUpdate copies its result into detectedResult. A frame is offered only
 * if it has the calibrated size, nWebCamWidth × nWebCamHeight. Stopping moves the run to
 * m_stopping, and the next StartData or OnDestroy joins its worker.
 */
#include "ObjectDetector.h"

#include <cmath>
#include <sstream>

#include "LetterRecognition.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RawImage.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"
#include "recognition/CameraPicture.h"
#include "recognition/DetectionRun.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

using engine::Log;

// One-time log lines (bits of m_logged).
enum Once : int {
    kNoDevice = 0,
    kNotPlaying,
    kTooSmall,
    kOtherSize,
    kBadCount,
    kCameraLost,
};

// The calibrated corners onto a corrected view of width × height.
DetectionRun::Mapping CalibratedMapping(const std::array<float, 8>& source, int width, int height) {
    DetectionRun::Mapping mapping;
    mapping.source = source;
    const auto w = float(width);
    const auto h = float(height);
    // The order must match the x, y pairs in source: at 480 × 680 the corners are (0, 0), (480,
    // 0), (480, 680) and (0, 680).
    mapping.destination = {0, 0, w, 0, w, h, 0, h};
    mapping.width = width;
    mapping.height = height;
    return mapping;
}

engine::CameraBackend& Cameras() {
    return engine::Engine::Current()->camera();
}

// The configured device when it exists, else the second when several, else the first.
std::string ChooseDevice(const std::vector<engine::WebCamDevice>& devices) {
    for (const auto& d : devices) {
        if (!ObjectDetector::preferredWebCamName.empty() &&
            d.name == ObjectDetector::preferredWebCamName)
            return d.name;
    }
    // Needs a non-empty list; CameraRoutine waits for a device before it calls this.
    return devices.size() > 1 ? devices[1].name : devices[0].name;
}

}  // namespace

ObjectDetector::ObjectDetector() : ObjectDetector(Variant{}) {}
ObjectDetector::ObjectDetector(Variant variant) : m_variant(variant) {}

bool ObjectDetector::portrait() const {
    return GameInfoSet::isShuPing;
}
// Defined here because the header only forward-declares DetectionRun, and unique_ptr needs the
// complete type to delete it.
ObjectDetector::~ObjectDetector() = default;

void ObjectDetector::Start() {
    if (isStartToDetect)
        StartDetect();
}

void ObjectDetector::StartDetect() {
    // The class is fixed here, so a later change of orientation has no effect until StartDetect
    // runs again.
    m_device = DeviceClass::Classify(engine::Screen::width(), engine::Screen::height(),
                                     engine::Screen::dpi(), portrait());
    // The two differ only when Classify used its fallback; a NaN density also compares unequal, so
    // it is reported too.
    if (engine::Screen::dpi() != m_device.dpi)
        Log::Warning("ObjectDetector: the screen reports a density of ", engine::Screen::dpi(),
                     " dpi; sizing it at ", m_device.dpi, " dpi");
    Log::Info("screenDpi:", m_device.dpi, " physicscreen:", m_device.inches);
    switch (m_device.kind) {
        case DeviceClass::Kind::PortraitTablet:
            Log::Info("安卓竖屏平板");
            break;
        case DeviceClass::Kind::Phone:
            Log::Info("安卓手机");
            break;
        case DeviceClass::Kind::Landscape:
            Log::Info("安卓横屏平板");
            break;
    }
    isShuPingPhoneOrPad = m_device.isShuPingPhoneOrPad();
    // A stored size wins over the one for the device class, so a portrait tablet asks for 1280 ×
    // 720 only when nothing is stored.
    nWebCamWidth = engine::PlayerPrefs::GetInt("scrWidth", m_device.cameraWidth);
    nWebCamHeight = engine::PlayerPrefs::GetInt("scrHeight", m_device.cameraHeight);
    Log::Info("开始显示摄像头");
    // Lets each one-time line be written again for this start.
    m_logged = 0;
    // An earlier start may still be waiting for permission or a device; ending it keeps two
    // routines from both opening the camera.
    StopCoroutine(m_cameraRoutine);
    m_cameraRoutine = StartCoroutine(CameraRoutine());
}

engine::Routine ObjectDetector::CameraRoutine() {
    if (!Cameras().HasUserAuthorization()) {
        Cameras().RequestUserAuthorization();
        Log::Info("ObjectDetector: waiting for permission to use the camera");
        co_await engine::Until{[] { return Cameras().HasUserAuthorization(); }};
    }
    while (Cameras().devices().empty()) {
        LogOnce(kNoDevice, "ObjectDetector: no camera found; waiting for one");
        co_await engine::NextFrame{};
    }
    const auto devices = Cameras().devices();
    mWebCamName = ChooseDevice(devices);
    Log::Info("个数：", devices.size(), " webcamName:", mWebCamName);

    m_camera = Cameras().Open(mWebCamName, nWebCamWidth, nWebCamHeight, 30);
    if (!m_camera) {
        Log::Warning("ObjectDetector: the camera \"", mWebCamName, "\" cannot be opened");
        co_return;
    }
    m_camera->Play();
    m_cameraLost = false;
    mTextureWidth = m_camera->width();
    mTextureHeight = m_camera->height();
    while (!m_camera->isPlaying()) {
        LogOnce(kNotPlaying, "这里会有???", engine::LogLevel::Info);
        co_await engine::NextFrame{};
    }
    // Waiting ends as soon as either side is large enough: 320 × 240 keeps waiting, 640 × 360 goes
    // on.
    while (m_camera->width() < 640 && m_camera->height() < 480) {
        LogOnce(kTooSmall, "摄像头宽高度不够", engine::LogLevel::Info);
        co_await engine::NextFrame{};
    }
    // Read again because the size may have changed while the loops above waited.
    mTextureWidth = m_camera->width();
    mTextureHeight = m_camera->height();
    const bool asked = mTextureWidth == nWebCamWidth && mTextureHeight == nWebCamHeight;
    if (!asked && !isShuPingPhoneOrPad) {
        // A portrait tablet whose camera cannot give 1280 × 720 works at 640 × 480.
        Log::Info("采用640 480");
        const MyInitData row = MyInitData::Tablet640();
        jibie = row.jibieFloat;
        nWebCamWidth = row.srcWidthInt;
        nWebCamHeight = row.srcHeightInt;
        mDstImgWidth = CalibrationValues::DstWidthFor(jibie);
        mDstImgHeight = CalibrationValues::DstHeightFor(jibie);
        img0Num = row.img0Int;
        img1Num = row.img1Int;
        img2Num = row.img2Int;
        img3Num = row.img3Int;
        // StartData sets these fields again from CalibrationValues::Load, so the row is stored as
        // well as assigned.
        CalibrationValues::Store(row);
        m_camera->Stop();
        while (m_camera->isPlaying())
            co_await engine::NextFrame{};
        // Releases the old capture before the device is opened again; assigning straight to
        // m_camera would open the second while the first still existed.
        m_camera.reset();
        m_camera = Cameras().Open(mWebCamName, nWebCamWidth, nWebCamHeight, 30);
        if (!m_camera) {
            Log::Warning("ObjectDetector: the camera \"", mWebCamName,
                         "\" cannot be opened again at 640 × 480");
            co_return;
        }
        m_camera->Play();
        mTextureWidth = m_camera->width();
        mTextureHeight = m_camera->height();
    }
    Log::Info("摄像头 isPlay:", m_camera->isPlaying(), " w：", mTextureWidth,
              " h:", mTextureHeight);
    StartData();
}

void ObjectDetector::InitData(std::array<float, 8>& tmpSrcpts, const MyInitData& tmpMyData) {
    const CalibrationValues v = CalibrationValues::Load(tmpMyData);
    img0Num = v.markers[0];
    img1Num = v.markers[1];
    img2Num = v.markers[2];
    img3Num = v.markers[3];
    jibie = v.jibie;
    // This becomes the size that Capture demands of each frame, and it replaces the size the
    // camera was opened with if the two differ.
    nWebCamWidth = v.scrWidth;
    nWebCamHeight = v.scrHeight;
    mDstImgWidth = v.dstWidth;
    mDstImgHeight = v.dstHeight;
    tmpSrcpts = v.points;
}

void ObjectDetector::StartData() {
    MyInitData row;
    // Landscape is tested first because isShuPingPhoneOrPad is true for it as well as for phones.
    // Past the second test only portrait tablets remain, and their row depends on the camera size.
    if (m_device.kind == DeviceClass::Kind::Landscape) {
        row = MyInitData::Landscape();
    } else if (isShuPingPhoneOrPad) {
        row = MyInitData::Phone();
    } else if (nWebCamWidth == 1280 && nWebCamHeight == 720) {
        row = MyInitData::Tablet1280();
    } else {
        Log::Info("安卓平板竖屏 校准参数写死了");
        row = MyInitData::Tablet640();
    }
    InitData(srcPoints, row);
    onCalibrationLoaded(srcPoints);

    // A run that is still stopping may be inside the recogniser; it ends before the new
    // mapping is set, or its frame of the old size would become the mapping's frame size.
    StopRun();
    // Destroying a run joins its worker, so this line can hold the frame loop for up to one
    // detection.
    m_stopping.clear();
    const auto mapping = CalibratedMapping(srcPoints, mDstImgWidth, mDstImgHeight);
    m_run = std::make_unique<DetectionRun>(nWebCamWidth, nWebCamHeight, mapping);
    // The settings go in before Start, so the worker's first pass already uses them.
    m_run->set_isComNumbers(isComNumbers);
    m_run->set_rest(restBetweenDetections);
    m_run->set_showCorrectedView(isShowCorrectImage);
    PrepareCorrectedView();
    m_run->Start();
    OnDetectionStarted();
}

void ObjectDetector::PrepareCorrectedView() {
    auto mapping = CalibratedMapping(srcPoints, mDstImgWidth, mDstImgHeight);
    // Buffer, texture and correction must share one size, because Capture fills the buffer through
    // the correction and passes it to the texture. At 480 × 680 the buffer holds 480 × 680 × 4 =
    // 1,305,600 bytes.
    m_correctedColor.assign(static_cast<std::size_t>(mDstImgWidth) * mDstImgHeight * 4, 0);
    texDst = std::make_shared<engine::Texture2D>(mDstImgWidth, mDstImgHeight);
    SetAffineCorrection(1, mapping.source.data(), mapping.destination.data(), mDstImgWidth,
                        mDstImgHeight);
}

// Overwrites mDstImgWidth and mDstImgHeight with the sizes for jibie; a caller that has set those
// two itself calls ApplyMapping instead.
void ObjectDetector::ApplyCalibration() {
    mDstImgWidth = CalibrationValues::DstWidthFor(jibie);
    mDstImgHeight = CalibrationValues::DstHeightFor(jibie);
    ApplyMapping();
}

void ObjectDetector::ApplyMapping() {
    const auto mapping = CalibratedMapping(srcPoints, mDstImgWidth, mDstImgHeight);
    // The worker sets the recogniser's mapping together with its buffer of the new size.
    if (m_run)
        m_run->SetMapping(mapping);
    // The preview changes size at once, while the worker takes its mapping before its next
    // detection, so the two may differ for a short time.
    PrepareCorrectedView();
}

void ObjectDetector::Update() {
    Capture();
    if (m_variant.pollMoniKeys)
        PollMoniKeys();
}

void ObjectDetector::Capture() {
    if (!m_camera)
        return;
    const bool playing = m_camera->isPlaying();
    // Only the change from playing to not playing counts as a loss. Publish then gives an empty
    // list in place of the last cards.
    if (m_cameraWasPlaying && !playing) {
        LogOnce(kCameraLost, "ObjectDetector: the camera \"" + mWebCamName +
                                 "\" stopped delivering frames (unplugged?); no cards are read");
        m_cameraLost = true;
    }
    m_cameraWasPlaying = playing;
    if (!m_run)
        return;
    // Passed on before the checks below, so the worker gets new settings even in frames where
    // nothing is captured.
    m_run->set_cameraPlaying(playing);
    m_run->set_isComNumbers(isComNumbers);
    m_run->set_showCorrectedView(isShowCorrectImage);
    if (!playing || paused() || !m_run->slotEmpty())
        return;
    const int w = m_camera->width();
    const int h = m_camera->height();
    // The pad corners are in camera pixels, so they fit one size only: the 1280 × 720 row has a
    // corner at x = 825, outside a frame 640 wide.
    if (w != nWebCamWidth || h != nWebCamHeight) {
        std::ostringstream line;
        line << "ObjectDetector: the camera delivers " << w << " × " << h
             << " but the calibration is for " << nWebCamWidth << " × " << nWebCamHeight
             << "; no cards are read until it is calibrated for this size";
        LogOnce(kOtherSize, line.str());
        return;
    }
    // Each capture gets its own buffer, because the worker may still be reading the previous one;
    // the shared pointer frees it when the last holder lets go.
    auto frame = std::make_shared<std::vector<std::uint8_t>>();
    if (!m_camera->GetPixels(*frame))
        return;
    mTextureWidth = w;
    mTextureHeight = h;
    OnFrameCaptured(*frame, w, h);
    if (isShowCorrectImage && texDst) {
        AffineCorrectionImage(frame->data(), w, h, 0, m_correctedColor.data(), 255, 255, 255, 0);
        texDst->SetPixels(m_correctedColor);
        if (imgDstCam)
            imgDstCam->set_texture(texDst);
    }
    // Comes last because the move leaves frame empty, and the hook and the preview above still
    // read it. The slot is still free, since only this thread fills it.
    m_run->Offer(std::move(frame), w, h);
}

void ObjectDetector::LateUpdate() {
    Publish();
}

void ObjectDetector::Publish() {
    if (paused())
        return;
    std::vector<TargetValue> list;
    // Stays false when there is nothing new: no run, no complete result, or a count that cannot be
    // parsed. The previous detectedResult then remains.
    bool available = false;
    if (m_cameraLost) {
        available = true;  // an empty pad rather than the last cards seen
    } else if (m_run) {
        DetectionRun::Result result;
        if (m_run->CopyResult(result)) {
            if (auto parsed = TargetObject::ParseObjectValue(result)) {
                list = std::move(*parsed);
                available = true;
                // A good result clears the bit, so the next bad count is logged again.
                m_logged &= ~(1u << kBadCount);
            } else {
                LogOnce(kBadCount, "ObjectDetector: the recogniser reported " +
                                       std::to_string(result[0]) +
                                       " items, more than its result holds; the list stays");
            }
        }
    }
    // Simulated codes are added after the cards read, and they make a list available even with no
    // camera or run.
    if (joinSimulatedInput && !moNiAllInputNum.empty()) {
        for (std::int32_t code : moNiAllInputNum)
            list.push_back(TargetObject::FromCode(code));
        available = true;
    }
    if (!available)
        return;
    detectedResult = std::move(list);

    if (resultText) {
        // The text is set again with each published list, so it goes blank once the list no longer
        // counts as changed against lastDetectedResult, which is not updated here.
        std::string text;
        if (IsDetectedChanged(detectedResult) &&
            (isShowCorrectImage || !m_variant.textNeedsCorrectedView)) {
            for (const auto& item : detectedResult)
                text += item.str + "\n";
        }
        resultText->set_text(std::move(text));
    }
    if (m_variant.acceptCalibration && !GameInfoSet::isJiaoZhun && !detectedResult.empty() &&
        detectedResult.front().type == TargetObject::TargetObjectType::Number) {
        Log::Debug("测试值:", detectedResult.front().value,
                   " detectedResult.count:", detectedResult.size());
        if (detectedResult.front().value == 2) {
            // Set before the callback, so later frames that still show the card do not accept it
            // again while the flag stays set.
            GameInfoSet::isJiaoZhun = true;
            Log::Info("ObjectDetector: calibration card 2 recognised");
            onCalibrationAccepted();
        }
    }
}

// Moves the run aside instead of destroying it, because the destructor would make the frame loop
// wait for the worker. m_run is null afterwards, so a second call does nothing and Publish finds
// no run to read.
void ObjectDetector::StopRun() {
    if (!m_run)
        return;
    m_run->Stop();
    m_stopping.push_back(std::move(m_run));
}

void ObjectDetector::StopCamAndStopDetect(engine::Callback<void()> finishedAc) {
    // Stopped first, because the routine uses m_camera after each wait and could otherwise resume
    // once it is null, or start a new run.
    StopCoroutine(m_cameraRoutine);
    StopRun();
    // From here the local pointer, then the waiting routine, owns the capture, so Capture no
    // longer sees a camera that is shutting down.
    std::unique_ptr<engine::CameraCapture> camera = std::move(m_camera);
    if (camera && camera->isPlaying())
        camera->Stop();
    m_cameraWasPlaying = false;
    m_cameraLost = false;
    // Completes in a later frame also when nothing played (refused permission, no device), so
    // the caller's restart always comes.
    StartCoroutine(WaitForCameraStop(std::move(camera), std::move(finishedAc)));
    mTextureWidth = -1;
    mTextureHeight = -1;
}

engine::Routine ObjectDetector::WaitForCameraStop(std::unique_ptr<engine::CameraCapture> camera,
                                                  engine::Callback<void()> finishedAc) {
    // At least one frame passes even with a null camera. The capture is released before
    // finishedAc, so a restart from the callback does not meet the old one.
    do {
        co_await engine::NextFrame{};
    } while (camera && camera->isPlaying());
    camera.reset();
    finishedAc();
}

void ObjectDetector::OnEnable() {
    if (m_camera && m_variant.pauseCameraWhenDisabled)
        m_camera->Play();
}

void ObjectDetector::OnDisable() {
    if (!m_variant.pauseCameraWhenDisabled)
        return;
    m_cameraWasPlaying = false;  // paused, not lost
    if (m_camera)
        m_camera->Pause();
}

void ObjectDetector::OnDestroy() {
    Log::Info("OnDestroy");
    StopRun();
    m_stopping.clear();  // joins: at most one detection
    if (m_camera)
        m_camera->Stop();
    m_camera.reset();
    mTextureWidth = -1;
    mTextureHeight = -1;
}

void ObjectDetector::BtnSaveClick() {
    Log::Info("BtnSaveClick");
    StartCoroutine(SaveCountdown());
}

engine::Routine ObjectDetector::SaveCountdown() {
    auto label = [this](const char* text) {
        if (saveButtonText)
            saveButtonText->set_text(text);
    };
    for (const char* count : {"5", "4", "3", "2", "1"}) {
        label(count);
        co_await engine::WaitSeconds{1};
    }
    label("0");
    label("Start");
    std::vector<std::uint8_t> rgba;
    // Checked after the countdown, because the camera may have been stopped or replaced during
    // those five seconds.
    if (!m_camera || !m_camera->GetPixels(rgba)) {
        Log::Warning("ObjectDetector: no camera picture to save");
        co_return;
    }
    // Both pictures share one stem, so their names pair up.
    const std::string stem = CameraPicture::TimeStampedStem();
    const std::string path =
        CameraPicture::SaveJpeg(stem + " src.jpg", rgba, m_camera->width(), m_camera->height());
    if (!path.empty())
        Log::Info("保存图片的路径:", path);
    // texDst is refreshed only by captures made while isShowCorrectImage is set, so it can show an
    // earlier moment than the camera picture.
    if (m_variant.savedPictures > 1 && texDst) {
        const std::string dst = CameraPicture::SaveJpeg(stem + " dst.jpg", texDst->pixels(),
                                                        texDst->width(), texDst->height());
        if (!dst.empty())
            Log::Info("保存图片的路径:", dst);
    }
}

// The count belongs to the run, so it starts again from 0 with each StartData.
std::uint64_t ObjectDetector::detections() const {
    return m_run ? m_run->detections() : 0;
}

bool ObjectDetector::isDetecting() const {
    return m_run && m_run->isDetecting();
}

void ObjectDetector::AddMoni(std::int32_t num) {
    for (std::int32_t code : moNiAllInputNum) {
        if (code == num)
            return;
    }
    moNiAllInputNum.push_back(num);
}

void ObjectDetector::RemoveMoni(std::int32_t num) {
    for (auto it = moNiAllInputNum.begin(); it != moNiAllInputNum.end(); ++it) {
        if (*it == num) {
            moNiAllInputNum.erase(it);
            // Returns at once because erase has invalidated the iterator.
            return;
        }
    }
}

void ObjectDetector::PollMoniKeys() {
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
        isShuruTwoNum = !isShuruTwoNum;
        // Steps through 1, 2, 3, 4 and back to 1. A value set from outside the range, such as 7,
        // becomes 8 and is not reported.
        moshi = moshi == 4 ? 1 : moshi + 1;
        if (moshi >= 1 && moshi <= 4)
            onMoshiChanged(moshi);
    } else if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
        isShuruTwoSameNum = !isShuruTwoSameNum;
        onTogglePanel();
    }
}

void ObjectDetector::LogOnce(int what, const std::string& line, engine::LogLevel level) {
    // The Once values are bit positions, not masks: kBadCount is 4, so its bit is 1 << 4 = 16. A
    // new value must stay below the number of bits in unsigned.
    const unsigned bit = 1u << what;
    if (m_logged & bit)
        return;
    m_logged |= bit;
    Log::Write(level, line);
}

}  // namespace cardmath
