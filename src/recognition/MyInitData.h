#pragma once

#include <array>
#include <cstdint>

namespace cardmath {

// A device class's default calibration row, as the detector hands it to InitData: guide-line
// positions, the scale of the corrected view, the camera size and the four pad corners in
// camera pixels (x, y pairs; corner 1 maps to the view's (0, 0), 2 to (W, 0), 3 to (W, H), 4 to
// (0, H)).
struct MyInitData {
    std::int32_t img0Int = 0;
    std::int32_t img1Int = 0;
    std::int32_t img2Int = 0;
    std::int32_t img3Int = 0;
    float jibieFloat = 1.1f;
    std::int32_t srcWidthInt = 640;
    std::int32_t srcHeightInt = 480;
    float src0 = 0, src1 = 0, src2 = 0, src3 = 0, src4 = 0, src5 = 0, src6 = 0, src7 = 0;

    std::array<float, 8> sourcePoints() const {
        return {src0, src1, src2, src3, src4, src5, src6, src7};
    }

    static MyInitData Landscape() {
        return {53, 382, 396, 67, 1.6f, 640, 480, 640, 430, 0, 430, 160, 23, 480, 23};
    }
    static MyInitData Phone() {
        return {13, 377, 52, 416, 1.1f, 640, 480, 450, 0, 450, 480, 160, 360, 160, 120};
    }
    static MyInitData Tablet1280() {
        return {13, 382, 52, 421, 1.9f, 1280, 720, 825, 0, 825, 720, 280, 580, 280, 140};
    }
    static MyInitData Tablet640() {
        return {13, 297, 97, 381, 1.9f, 640, 480, 435, 0, 435, 480, 110, 370, 110, 110};
    }
};

}  // namespace cardmath
