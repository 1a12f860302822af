/*
 * Finds the smallest rectangle around a set of points, at any angle. Fit sorts the points and
 * drops duplicates, reduces them to a convex hull, then measures the box along each hull edge and
 * keeps the smallest. An early false leaves the corners and area of the previous fit in place, so
 * they are to be read only after true.
 */
#include "OutlineBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cardmath::vision {

namespace {

// Positive when o, a, b turn left with y up: (0,0), (1,0), (1,1) gives 1. Zero means in line.
// Widened before multiplying so large coordinates don't overflow int.
long long Cross(cv::Point o, cv::Point a, cv::Point b) {
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) -
           static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

}  // namespace

bool OutlineBox::Fit(const std::vector<cv::Point>& outline) {
    // Convex hull by the monotone chain.
    m_sorted.assign(outline.begin(), outline.end());
    std::sort(m_sorted.begin(), m_sorted.end(),
              [](cv::Point a, cv::Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    m_sorted.erase(std::unique(m_sorted.begin(), m_sorted.end()), m_sorted.end());
    if (m_sorted.size() < 3)
        return false;
    m_hull.resize(2 * m_sorted.size());
    size_t k = 0;
    for (const cv::Point& p : m_sorted) {
        while (k >= 2 && Cross(m_hull[k - 2], m_hull[k - 1], p) <= 0)
            --k;
        m_hull[k++] = p;
    }
    // The last sorted point already ends the lower chain, so the walk back starts one before it;
    // lower stops the pops from eating into that chain.
    for (size_t i = m_sorted.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(m_hull[k - 2], m_hull[k - 1], m_sorted[i]) <= 0)
            --k;
        m_hull[k++] = m_sorted[i];
    }
    // The walk back ends on the starting point again, so the repeat is dropped. Points all in line
    // leave two here and fail below.
    m_hull.resize(k - 1);
    if (m_hull.size() < 3)
        return false;

    // One side of the smallest box lies along a hull edge: try each.
    m_area = std::numeric_limits<float>::max();
    for (size_t i = 0; i < m_hull.size(); ++i) {
        const cv::Point2f a = m_hull[i], b = m_hull[(i + 1) % m_hull.size()];
        const cv::Point2f e = b - a;
        const float len = std::hypot(e.x, e.y);
        if (len <= 0)
            continue;
        const cv::Point2f u = e * (1.0f / len), v(-u.y, u.x);
        float minU = std::numeric_limits<float>::max(), maxU = -minU, minV = minU, maxV = -minU;
        for (const cv::Point& p : m_hull) {
            const cv::Point2f q = p;
            minU = std::min(minU, q.dot(u));
            maxU = std::max(maxU, q.dot(u));
            minV = std::min(minV, q.dot(v));
            maxV = std::max(maxV, q.dot(v));
        }
        const float area = (maxU - minU) * (maxV - minV);
        if (area < m_area) {
            m_area = area;
            // u and v are perpendicular unit vectors, so these sums turn extents back into
            // coordinates. The corners go round the box, which keeps 0 and 2 diagonal for
            // centre().
            m_corners = {u * minU + v * minV, u * maxU + v * minV, u * maxU + v * maxV,
                         u * minU + v * maxV};
        }
    }
    return m_area > 0 && m_area < std::numeric_limits<float>::max();
}

}  // namespace cardmath::vision
