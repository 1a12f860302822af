#pragma once

#include <opencv2/core/mat.hpp>

namespace cardmath::vision {

struct Perturbations;

/// The photographic side of the simulator: light, optics and sensor applied to a rendered
/// RGB camera frame in place.
class FrameEffects {
public:
    /// camToPad maps camera pixels to pad millimetres (for the shadow, which lies on the pad).
    static void Apply(cv::Mat& rgb, const cv::Matx33d& camToPad, const Perturbations& p,
                      cv::RNG& rng);
};

}  // namespace cardmath::vision
