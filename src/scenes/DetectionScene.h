#pragma once

namespace cardmath {

class MyMathDetection;

// The stand-alone card-detection scene: the camera picture, the corrected view of the pad and
// the list of recognised items, driven by MyMathDetection.
struct DetectionScene {
    // Builds it in the active scene for this orientation; returns its detector.
    static MyMathDetection* Build(bool portrait);
};

}  // namespace cardmath
