#pragma once

#include "cards/CardDesign.h"

#include <opencv2/core/mat.hpp>

namespace cardmath::vision {

/// Paints the card design into pixels (inside vision only: the header brings OpenCV).
class CardRaster {
public:
    /// The face as 8-bit grey (0 ink, 255 paper), 30 × 40 mm at pxPerMm, anti-aliased.
    /// alpha (optional) receives the card's outline: 255 on the card, 0 outside its corners.
    static cv::Mat RenderFace(CardFace face, float pxPerMm, cv::Mat* alpha = nullptr);

    /// Paints shapes into an 8-bit grey image whose pixel (0, 0) is card point origin and
    /// whose scale is pxPerMm. No anti-aliasing: callers supersample.
    static void Paint(cv::Mat& grey, const std::vector<CardShape>& shapes, float pxPerMm,
                      CardPoint origin = {});
};

}  // namespace cardmath::vision
