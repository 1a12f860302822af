// The table marker's own filters against OpenCV's dilate, blur, scale and compare on the wide
// rect, as the card detector once used them.

#include "TableMarker.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace cardmath::vision {
namespace {

struct MarkerStrip {
    cv::Rect strip;
    cv::Rect wide;
    int reach;
    int block;
};

TEST(TableMarkerTest, MatchesOpenCvsFiltersOnTheWideRect) {
    // Paper with soft dark patches and a dark table around it, so the marks are mixed.
    cv::Mat grey(64, 72, CV_8U);
    cv::randu(grey, 190, 256);
    cv::rectangle(grey, cv::Rect(0, 0, 72, 6), cv::Scalar(60), cv::FILLED);
    cv::rectangle(grey, cv::Rect(0, 0, 5, 64), cv::Scalar(90), cv::FILLED);
    cv::rectangle(grey, cv::Rect(67, 20, 5, 30), cv::Scalar(70), cv::FILLED);
    cv::rectangle(grey, cv::Rect(20, 12, 8, 2), cv::Scalar(100), cv::FILLED);
    cv::circle(grey, cv::Point(30, 40), 9, cv::Scalar(110), cv::FILLED);
    cv::GaussianBlur(grey, grey, cv::Size(5, 5), 1.5);
    const std::vector<MarkerStrip> cases = {
        {{0, 0, 72, 8}, {0, 0, 72, 20}, 7, 9},     // top, across the whole view
        {{0, 56, 72, 8}, {0, 44, 72, 20}, 7, 9},   // bottom
        {{0, 8, 8, 48}, {0, 8, 20, 48}, 7, 9},     // left: mirrored at the wide rect's ends
        {{64, 8, 8, 48}, {52, 8, 20, 48}, 5, 11},  // right
        {{10, 12, 30, 3}, {8, 10, 34, 7}, 9, 13},  // the box reaches past the wide rect twice
        {{0, 0, 72, 64}, {0, 0, 72, 64}, 15, 19},  // the whole view
    };
    TableMarker marker;
    for (const MarkerStrip& c : cases) {
        cv::Mat before(grey.size(), CV_8U);
        cv::randu(before, 0, 2);
        before *= 255;
        cv::Mat ours = before.clone();
        marker.Mark(grey, c.strip, c.wide, c.reach, c.block, 0.8, ours);

        cv::Mat paper, dark;
        cv::dilate(grey(c.wide), paper,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(c.reach, c.reach)));
        cv::blur(paper, paper, cv::Size(c.block, c.block));
        paper.convertTo(paper, CV_8U, 0.8);
        cv::compare(grey(c.wide), paper, dark, cv::CMP_LT);
        cv::Mat theirs = before.clone();
        cv::Mat target = theirs(c.strip);
        cv::bitwise_or(target, dark(cv::Rect(c.strip.tl() - c.wide.tl(), c.strip.size())), target);

        EXPECT_EQ(cv::countNonZero(ours != theirs), 0) << c.strip << " in " << c.wide;
        const int marked =
            cv::countNonZero(dark(cv::Rect(c.strip.tl() - c.wide.tl(), c.strip.size())));
        EXPECT_GT(marked, 0) << c.strip;
        EXPECT_LT(marked, c.strip.area()) << c.strip;
    }
}

}  // namespace
}  // namespace cardmath::vision
