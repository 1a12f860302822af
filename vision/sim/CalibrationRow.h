#pragma once

#include <array>

namespace cardmath::vision {

/// A point in camera pixels.
struct PixelPoint {
    float x = 0;
    float y = 0;
};

/// One device class's calibration: the pad's corners in camera pixels (corner 1 maps to the
/// corrected view's (0, 0), 2 to (W, 0), 3 to (W, H), 4 to (0, H)) and the camera size.
struct CalibrationRow {
    float jibie = 1.1f;
    int cameraWidth = 640;
    int cameraHeight = 480;
    std::array<PixelPoint, 4> corners{};

    /// Corrected view size: jibie × 480 by jibie × 680, in single precision, truncated.
    int dstWidth() const;
    int dstHeight() const;

    /// The 8 source floats x1, y1 … x4, y4 and the 8 destination floats of the corrected
    /// view, as the recognition library takes them.
    std::array<float, 8> sourcePoints() const;
    std::array<float, 8> destinationPoints() const;

    static CalibrationRow Landscape();
    static CalibrationRow Phone();
    static CalibrationRow Tablet1280();
    static CalibrationRow Tablet640();
};

}  // namespace cardmath::vision
