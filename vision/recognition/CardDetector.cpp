#include "CardDetector.h"

#include "CardTemplates.h"
#include "cards/CardDesign.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

constexpr float kMaxWorkingScale = 3.2f;  // finer views are halved first: faster, no less sure
constexpr float kThresholdBlockMm = 12.0f;
constexpr double kInkShare = 0.9;   // ink is below this share of the local mean …
constexpr double kInkOffset = 1.0;  // … less this many grey levels (keeps noise on paper out)
constexpr float kSizeTolerance = 0.22f;  // interior sides within ± this share
constexpr float kMinBandScore = 0.55f;   // the thick band is dark right across
constexpr float kMinBandLead = 0.3f;     // … and clearly darker than the other three sides
constexpr double kMinContrast = 12.0;    // paper minus ink, grey levels
constexpr float kMinMatch = 0.6f;
constexpr float kMinMatchLead = 0.02f;

float sample(const cv::Mat& img, cv::Point2f p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, img.cols - 2);
    const int y = std::clamp(static_cast<int>(p.y), 0, img.rows - 2);
    const float fx = std::clamp(p.x - x, 0.0f, 1.0f), fy = std::clamp(p.y - y, 0.0f, 1.0f);
    const uchar* r0 = img.ptr<uchar>(y);
    const uchar* r1 = img.ptr<uchar>(y + 1);
    return (r0[x] * (1 - fx) + r0[x + 1] * fx) * (1 - fy) +
           (r1[x] * (1 - fx) + r1[x + 1] * fx) * fy;
}

float length(cv::Point2f v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

void CardDetector::detect(const cv::Mat& grey, float pxPerMm, std::vector<DetectedCard>& out) {
    out.clear();
    if (grey.empty() || pxPerMm <= 0)
        return;
    float scale = pxPerMm;
    if (scale > kMaxWorkingScale) {
        cv::resize(grey, m_work, cv::Size(grey.cols / 2, grey.rows / 2), 0, 0, cv::INTER_AREA);
        scale = pxPerMm * static_cast<float>(m_work.cols) / static_cast<float>(grey.cols);
    } else {
        m_work = grey;  // no copy: the view is only read
    }
    if (m_work.cols < 8 || m_work.rows < 8)
        return;
    // Ink is what is clearly darker than its surroundings, as a share of their brightness, so
    // a card in deep shadow or under a dim lamp separates as well as one in full light.
    const int block = static_cast<int>(kThresholdBlockMm * scale) | 1;
    cv::blur(m_work, m_mean, cv::Size(block, block));
    m_mean.convertTo(m_mean, CV_8U, kInkShare, -kInkOffset);
    cv::compare(m_work, m_mean, m_binary, cv::CMP_LT);
    cv::findContours(m_binary, m_contours, m_hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);

    const double interior = G::kInteriorWidth * G::kInteriorHeight * scale * scale;
    for (size_t i = 0; i < m_contours.size(); ++i) {
        if (m_hierarchy[i][3] < 0)
            continue;  // only holes in the ink can be card interiors
        const std::vector<cv::Point>& hole = m_contours[i];
        const cv::Rect box = cv::boundingRect(hole);
        if (box.x <= 0 || box.y <= 0 || box.br().x >= m_work.cols || box.br().y >= m_work.rows)
            continue;
        const double area = cv::contourArea(hole);
        if (area < interior * 0.55 || area > interior * 1.6)
            continue;
        DetectedCard card;
        if (readCard(hole, scale, card))
            out.push_back(card);
    }
}

bool CardDetector::readCard(const std::vector<cv::Point>& hole, float scale, DetectedCard& card) {
    if (!m_box.fit(hole) || cv::contourArea(hole) < 0.8 * m_box.area())
        return false;
    std::array<cv::Point2f, 4> q = m_box.corners();
    const cv::Point2f centreOfHole = m_box.centre();
    // Visit the corners clockwise as seen on the view (y grows downwards).
    if ((q[1] - q[0]).cross(q[2] - q[1]) < 0)
        std::reverse(q.begin(), q.end());

    // Ink just outside each side, and the paper further out: the band side stays dark.
    std::array<float, 4> ink{}, outer{};
    for (int k = 0; k < 4; ++k) {
        const cv::Point2f a = q[k], b = q[(k + 1) % 4];
        const cv::Point2f mid = (a + b) * 0.5f;
        cv::Point2f n(b.y - a.y, a.x - b.x);
        n *= 1.0f / length(n);
        if (n.dot(mid - centreOfHole) < 0)
            n = -n;
        for (float t : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
            const cv::Point2f p = a + (b - a) * t;
            ink[k] += sample(m_work, p + n * (1.2f * scale));
            for (float depth : {3.3f, 4.0f, 4.7f})
                outer[k] += sample(m_work, p + n * (depth * scale)) / 3;
        }
        ink[k] /= 5;
        outer[k] /= 5;
    }
    const float paper = *std::max_element(outer.begin(), outer.end());
    const float inkLevel = (ink[0] + ink[1] + ink[2] + ink[3]) / 4;
    if (paper - inkLevel < kMinContrast)
        return false;
    std::array<float, 4> band{};
    for (int k = 0; k < 4; ++k)
        band[k] = (paper - outer[k]) / (paper - inkLevel);
    const int bottom = static_cast<int>(std::max_element(band.begin(), band.end()) - band.begin());
    float next = -1;
    for (int k = 0; k < 4; ++k) {
        if (k != bottom)
            next = std::max(next, band[k]);
    }
    if (band[bottom] < kMinBandScore || band[bottom] - next < kMinBandLead)
        return false;

    // Clockwise from the band: bottom-right, bottom-left, top-left, top-right.
    const cv::Point2f br = q[bottom], bl = q[(bottom + 1) % 4], tl = q[(bottom + 2) % 4],
                      tr = q[(bottom + 3) % 4];
    const float width = length(br - bl) / scale, height = length(bl - tl) / scale;
    if (std::abs(width / G::kInteriorWidth - 1) > kSizeTolerance ||
        std::abs(height / G::kInteriorHeight - 1) > kSizeTolerance)
        return false;

    const CardTemplates& templates = CardTemplates::instance();
    const cv::Size patch = templates.patchSize();
    // Patch pixels are areas: pixel kBorder's outer corner is the interior point (inset, inset).
    const float o = static_cast<float>(CardTemplates::kBorder) - 0.5f;
    const float pw = static_cast<float>(patch.width - 2 * CardTemplates::kBorder);
    const float ph = static_cast<float>(patch.height - 2 * CardTemplates::kBorder);
    auto interior = [&](float a, float b) {
        return tl + (tr - tl) * (a / G::kInteriorWidth) + (bl - tl) * (b / G::kInteriorHeight);
    };
    const float in = CardTemplates::kInsetMm;
    // Patch (o, o), (o + pw, o), (o, o + ph) go to the inset interior's corners.
    const cv::Point2f origin = interior(in, in);
    const cv::Point2f across = (interior(G::kInteriorWidth - in, in) - origin) * (1.0f / pw);
    const cv::Point2f downward = (interior(in, G::kInteriorHeight - in) - origin) * (1.0f / ph);
    const cv::Point2f shift = origin - (across + downward) * o;
    const cv::Matx23f patchToView(across.x, downward.x, shift.x, across.y, downward.y, shift.y);
    m_patch.create(patch, CV_32FC1);
    for (int v = 0; v < patch.height; ++v) {
        float* row = m_patch.ptr<float>(v);
        for (int u = 0; u < patch.width; ++u) {
            const cv::Point2f at(patchToView(0, 0) * u + patchToView(0, 1) * v + patchToView(0, 2),
                                 patchToView(1, 0) * u + patchToView(1, 1) * v + patchToView(1, 2));
            row[u] = sample(m_work, at);
        }
    }
    const CardTemplates::Match match = templates.match(m_patch, m_scratch);
    if (match.score < kMinMatch || match.score - match.second < kMinMatchLead)
        return false;

    const cv::Point2f right = (tr - tl) * (1.0f / length(tr - tl));
    const cv::Point2f down = (bl - tl) * (1.0f / length(bl - tl));
    const cv::Point2f centre =
        centreOfHole + down * ((G::kFrameBottom - G::kFrameSide) / 2 * scale);
    card.face = match.face;
    card.score = match.score;
    card.x = centre.x / scale;
    card.y = centre.y / scale;
    card.halfWidth = G::kWidth / 2;
    card.halfHeight = G::kHeight / 2;
    card.widthX = right.x;
    card.widthY = right.y;
    return true;
}

}  // namespace cardmath::vision
