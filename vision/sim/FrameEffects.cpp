/*
 * Degrades a clean rendered frame the way a camera would, step by step in place. Light comes
 * first, then optical blur, then exposure, white balance and noise, and last JPEG compression, so
 * noise is not smoothed by the blur but does pass through the compression. The caller's random
 * generator runs through the steps, which makes the order of draws part of the result.
 */
#include "sim/FrameEffects.h"

#include "sim/PadSimulator.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

namespace {

// Light falling on the scene: a gradient across the frame and a soft round shadow on the pad.
void ApplyLight(cv::Mat& rgb, const cv::Matx33d& camToPad, const Perturbations& p, cv::RNG& rng) {
    // The draws come before the early return, so the generator advances equally with the light on
    // or off and a seed keeps its later colour cast and noise.
    const double direction = rng.uniform(0.0, 2 * CV_PI);
    const double dx = std::cos(direction), dy = std::sin(direction);
    const double sx = rng.uniform(0.0, static_cast<double>(PadSimulator::kPadWidth));
    const double sy = rng.uniform(0.0, static_cast<double>(PadSimulator::kPadHeight));
    const double radius = rng.uniform(40.0, 80.0);
    constexpr double kSoftEdge = 12.0;
    if (p.lightGradient <= 0 && p.shadow <= 0)
        return;
    // Project the frame's corners on the gradient direction to normalise it to 0 … 1.
    const double w = rgb.cols, h = rgb.rows;
    // A linear function has its extremes at the corners, and corner (0, 0) projects to 0. With
    // direction 0 the range is 0 … w, so the gain falls from 1 at the left to about 1 −
    // lightGradient at the right.
    const double lo = std::min({0.0, w * dx, h * dy, w * dx + h * dy});
    const double hi = std::max({0.0, w * dx, h * dy, w * dx + h * dy});
    for (int y = 0; y < rgb.rows; ++y) {
        auto* row = rgb.ptr<cv::Vec3b>(y);
        for (int x = 0; x < rgb.cols; ++x) {
            double gain = 1.0 - p.lightGradient * ((x * dx + y * dy - lo) / (hi - lo));
            if (p.shadow > 0) {
                const cv::Vec3d q = camToPad * cv::Vec3d(x, y, 1);
                const double d = std::hypot(q[0] / q[2] - sx, q[1] / q[2] - sy) - radius;
                // d is the signed distance in millimetres from the shadow's rim: −6 gives 1 (full
                // shadow), 0 gives 0.5 and 6 gives 0.
                const double inside = std::clamp(0.5 - d / kSoftEdge, 0.0, 1.0);
                gain *= 1.0 - p.shadow * inside;
            }
            for (int c = 0; c < 3; ++c)
                row[x][c] = cv::saturate_cast<uchar>(row[x][c] * gain);
        }
    }
}

// The sensor: exposure and white balance, then noise.
void ApplySensor(cv::Mat& rgb, const Perturbations& p, cv::RNG& rng) {
    cv::Scalar gain(p.exposure, p.exposure, p.exposure);
    for (int c = 0; c < 3; ++c)
        gain[c] *= 1.0 + p.colourCast * rng.uniform(-1.0, 1.0);
    if (gain != cv::Scalar(1, 1, 1))
        cv::multiply(rgb, gain, rgb);
    if (p.noise > 0) {
        // Signed 16-bit values hold negative noise and sums beyond 255; clipping happens once, on
        // the way back to 8 bits.
        cv::Mat noise(rgb.size(), CV_16SC3);
        rng.fill(noise, cv::RNG::NORMAL, 0, p.noise);
        cv::Mat wide;
        rgb.convertTo(wide, CV_16SC3);
        wide += noise;
        wide.convertTo(rgb, CV_8UC3);
    }
}

void ApplyJpeg(cv::Mat& rgb, int quality) {
    // OpenCV's encoder and decoder work in BGR order, so the channels are swapped before and
    // after.
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    std::vector<uchar> bytes;
    cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, std::clamp(quality, 1, 100)});
    bgr = cv::imdecode(bytes, cv::IMREAD_COLOR);
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
}

}  // namespace

void FrameEffects::Apply(cv::Mat& rgb, const cv::Matx33d& camToPad, const Perturbations& p,
                         cv::RNG& rng) {
    ApplyLight(rgb, camToPad, p, rng);
    // With an empty size, OpenCV derives the kernel from the sigma.
    if (p.blur > 0)
        cv::GaussianBlur(rgb, rgb, cv::Size(), p.blur);
    ApplySensor(rgb, p, rng);
    if (p.jpegQuality > 0)
        ApplyJpeg(rgb, p.jpegQuality);
}

}  // namespace cardmath::vision
