#pragma once

#include "CardTemplates.h"
#include "DetectedCard.h"
#include "OutlineBox.h"
#include "TableMarker.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <vector>

namespace cardmath::vision {

/// Finds the cards in a grey view of the pad. A card is the white interior of its black frame:
/// a hole in the dark ink shaped like the interior, with the thick band of the frame along one
/// side (its bottom). Cards may be printed larger or smaller than designed; the cards of one
/// frame must agree on their size. Buffers are kept between calls.
class CardDetector {
public:
    /// The view reaches this far beyond the pad on every side, so a card at the pad's border
    /// keeps its whole frame when the calibration is a few pixels off.
    static constexpr float kMarginMm = 12.0f;
    /// Printed sizes read, as a share of the design size: "fit to page" shrinks a sheet by up
    /// to 8 %, a parent may print at 110 %, and blur or calibration error add some more.
    static constexpr float kMinScale = 0.72f;
    static constexpr float kMaxScale = 1.32f;

    /// Pixels per millimetre to read a view of viewPxPerMm at: finer views are read coarser,
    /// which is faster and no less sure.
    static float WorkingScale(float viewPxPerMm);

    /// grey: 8-bit view at pxPerMm whose pixel (0, 0) lies kMarginMm above and left of the
    /// pad's far-left corner. Appends the cards whose centre lies on the pad to out (cleared
    /// first), in pad millimetres, with those it could not read marked so.
    void Detect(const cv::Mat& grey, float pxPerMm, std::vector<DetectedCard>& out);

private:
    // The face read off a card's interior whose corners are bottom-right, bottom-left,
    // top-left, top-right; sure when it is clear enough to report.
    struct Glyph {
        CardFace face = CardFace::Digit0;
        float score = -1;
        bool sure = false;
    };

    // True for a card, read or not (see DetectedCard::read).
    bool ReadCard(const cv::Mat& view, const std::vector<cv::Point>& hole, float scale,
                  DetectedCard& card);
    // The same from the outer outline of a frame whose interior is no single hole.
    bool ReadFrame(const cv::Mat& view, const std::vector<cv::Point>& outline, float scale,
                   DetectedCard& card);
    // The same from a frame's band alone, the card on the side where a face reads; median is
    // the size of the cards found, 0 for none.
    bool ReadBand(const cv::Mat& view, const std::vector<cv::Point>& outline, float scale,
                  float median, const std::vector<DetectedCard>& found, DetectedCard& card);
    // The same from the interior's four corners, in any order.
    bool ReadInterior(const cv::Mat& view, std::array<cv::Point2f, 4> q, float scale,
                      DetectedCard& card);
    Glyph ReadGlyph(const cv::Mat& view, const std::array<cv::Point2f, 4>& corners, float contrast);
    void MarkTable(const cv::Mat& grey, float scale, int block);
    float MedianScale(const std::vector<DetectedCard>& cards);
    void KeepOneSize(std::vector<DetectedCard>& cards);
    void MarkHiddenNeighbours(const cv::Mat& grey, float scale, std::vector<DetectedCard>& cards);

    cv::Mat m_mean;
    cv::Mat m_binary;
    TableMarker m_table;
    OutlineBox m_box;
    cv::Mat m_patch;  // the card's interior, upright, 32-bit float
    CardTemplates::Scratch m_scratch;
    std::vector<std::vector<cv::Point>> m_contours;
    std::vector<cv::Vec4i> m_hierarchy;
    std::vector<float> m_scales;
    std::vector<unsigned char> m_found;  // per outline: whether it holds a card, read or not
    std::vector<size_t> m_owners;        // per card found: its outline
};

}  // namespace cardmath::vision
