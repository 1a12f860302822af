// The recogniser's own colour remap against OpenCV's, on a lookup that runs off the source.

#include "ColourRemap.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace cardmath::vision {
namespace {

TEST(ColourRemapTest, MatchesOpenCvsBilinearRemapWithWhiteOutside) {
    // The source is part of a larger frame, as the part of the camera frame the view reaches.
    cv::Mat frame(80, 100, CV_8UC3);
    cv::randu(frame, 0, 256);
    const cv::Mat source = frame(cv::Rect(9, 11, 83, 61));
    // A turned, stretched view whose corners fall outside the source on every side.
    cv::Mat exact(70, 90, CV_32FC2);
    for (int v = 0; v < exact.rows; ++v) {
        for (int u = 0; u < exact.cols; ++u)
            exact.at<cv::Vec2f>(v, u) = {-6.3f + 1.03f * u + 0.21f * v,
                                         -4.7f - 0.17f * u + 0.97f * v};
    }
    ColourRemap remap;
    remap.Build(exact, source.size(), static_cast<int>(frame.step));
    cv::Mat ours(exact.size(), CV_8UC4, cv::Scalar::all(7));
    remap.Apply(source.data, ours.data);
    cv::Mat theirs;
    cv::remap(source.clone(), theirs, exact, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar::all(255));
    int inside = 0, outside = 0;
    for (int v = 0; v < exact.rows; ++v) {
        for (int u = 0; u < exact.cols; ++u) {
            const cv::Vec2f p = exact.at<cv::Vec2f>(v, u);
            const cv::Vec4b a = ours.at<cv::Vec4b>(v, u);
            const cv::Vec3b b = theirs.at<cv::Vec3b>(v, u);
            if (p[0] <= -1 || p[1] <= -1 || p[0] >= source.cols || p[1] >= source.rows) {
                ++outside;
                EXPECT_EQ(a, cv::Vec4b(255, 255, 255, 255)) << u << ", " << v;
                continue;
            }
            ++inside;
            // OpenCV keeps 5 fraction bits, we keep 7: on noise they differ by a few levels.
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(std::abs(a[c] - b[c]), 8) << u << ", " << v << " channel " << c;
            ASSERT_EQ(a[3], 255) << u << ", " << v;
        }
    }
    EXPECT_GT(inside, 4000);
    EXPECT_GT(outside, 300);
}

}  // namespace
}  // namespace cardmath::vision
