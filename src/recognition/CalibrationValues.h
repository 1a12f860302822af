#pragma once

#include <array>
#include <cstdint>

#include "recognition/MyInitData.h"

namespace cardmath {

// The calibration as stored in the key-value store: which quadrilateral of the camera picture
// is stretched onto the upright corrected view, how large that view is, and which camera size
// to ask for. Frame-loop thread only (it reads and writes Prefs).
struct CalibrationValues {
    static constexpr std::array<const char*, 4> kMarkerKeys = {"img0", "img1", "img2", "img3"};
    static constexpr std::array<const char*, 8> kPointKeys = {
        "Point1x", "Point1y", "Point2x", "Point2y", "Point3x", "Point3y", "Point4x", "Point4y"};
    // Camera size, then corrected size.
    static constexpr std::array<const char*, 4> kSizeKeys = {"scrWidth", "scrHeight", "dstWidth",
                                                             "dstHeight"};
    // What a stored or hand-typed value may be; anything else is a broken calibration.
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 4096;
    static constexpr float kMinJibie = 1.0f;
    static constexpr float kMaxJibie = 2.0f;
    static constexpr float kMaxPoint = 100000;  // camera pixels either way

    std::array<std::int32_t, 4> markers{};  // "img0" … "img3": guide lines, never passed on
    float jibie = 1.1f;
    std::int32_t scrWidth = 640;
    std::int32_t scrHeight = 480;
    std::int32_t dstWidth = 480;
    std::int32_t dstHeight = 680;
    std::array<float, 8> points{};  // "Point1x" … "Point4y"

    // The corrected view's size for a scale: jibie × 480 by jibie × 680, single precision,
    // truncated.
    static std::int32_t DstWidthFor(float jibie);
    static std::int32_t DstHeightFor(float jibie);

    // Reads every key with the row as default, derives the corrected size from the scale and
    // writes "scrWidth", "scrHeight", "dstWidth", "dstHeight" and "jibie" back. A stored value
    // of the wrong type or out of range makes the whole row the default one (stored over it,
    // with one warning); nothing stored at all gives one line saying the default is used.
    static CalibrationValues Load(const MyInitData& defaults);
    // Stores every key of a row (the fallback of a portrait tablet whose camera gave less).
    static void Store(const MyInitData& row);
    // The calibration screen's reset: the markers, points, "jibie", "scrWidth" and "scrHeight"
    // ("dstWidth" and "dstHeight" stay).
    static void DeleteKeys();
    // The start scene's clean slate: all seventeen keys.
    static void DeleteAllKeys();
    // What no longer fits once another camera size is entered by hand: the markers, the
    // points and "jibie" (the sizes stay).
    static void DeleteForOtherCameraSize();

    // The corrected view's corners (0, 0), (W, 0), (W, H), (0, H).
    std::array<float, 8> destinationPoints() const;
};

}  // namespace cardmath
