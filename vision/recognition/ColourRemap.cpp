#include "ColourRemap.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardmath::vision {

namespace {

constexpr int kBits = 7;  // fraction bits
constexpr int kOne = 1 << kBits;
constexpr std::int32_t kOutside = -1;  // white
constexpr std::int32_t kEdge = -2;     // blended from the edge list
constexpr unsigned char kWhite[4] = {255, 255, 255, 255};
constexpr std::uint32_t kOpaque = 0xff000000u;  // the alpha byte of a little-endian pixel

// The blend of four RGB pixels at fractions fx, fy of kOne, rounded, as an opaque RGBA pixel.
void Blend(const unsigned char* a, const unsigned char* b, const unsigned char* c,
           const unsigned char* d, int fx, int fy, unsigned char* out) {
    out[3] = 255;
    for (int k = 0; k < 3; ++k) {
        const int top = a[k] * kOne + (b[k] - a[k]) * fx;
        const int bottom = c[k] * kOne + (d[k] - c[k]) * fx;
        const int v = top * kOne + (bottom - top) * fy;
        out[k] = static_cast<unsigned char>((v + (1 << (2 * kBits - 1))) >> (2 * kBits));
    }
}

}  // namespace

void ColourRemap::Build(const cv::Mat& exact, cv::Size sourceSize, int rowBytes) {
    CV_Assert(exact.type() == CV_32FC2);
    m_source = sourceSize;
    m_rowBytes = rowBytes;
    const int cols = exact.cols;
    m_offsets.resize(exact.total());
    m_fractions.resize(exact.total());
    m_edges.clear();
    for (int v = 0; v < exact.rows; ++v) {
        const auto* row = exact.ptr<cv::Vec2f>(v);
        for (int u = 0; u < cols; ++u) {
            const size_t i = static_cast<size_t>(v) * cols + u;
            const double sx = row[u][0], sy = row[u][1];
            m_fractions[i] = 0;
            if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= -1 || sy <= -1 ||
                sx >= m_source.width || sy >= m_source.height) {
                m_offsets[i] = kOutside;
                continue;
            }
            // Fractions round to the nearest step; one that rounds up moves to the next pixel.
            const long qx = std::lround(sx * kOne), qy = std::lround(sy * kOne);
            const int x = static_cast<int>(std::floor(static_cast<double>(qx) / kOne));
            const int y = static_cast<int>(std::floor(static_cast<double>(qy) / kOne));
            m_fractions[i] = static_cast<std::uint16_t>((qx - static_cast<long>(x) * kOne) |
                                                        ((qy - static_cast<long>(y) * kOne) << 8));
            // Inside, eight bytes are read from each row: one pixel more than the two.
            if (x >= 0 && y >= 0 && x + 2 < m_source.width && y + 1 < m_source.height) {
                m_offsets[i] = y * rowBytes + 3 * x;
            } else {
                m_offsets[i] = kEdge;
                m_edges.push_back({static_cast<int>(i), x, y});
            }
        }
    }
}

void ColourRemap::Apply(const unsigned char* src, unsigned char* out) const {
    const auto rowBytes = static_cast<size_t>(m_rowBytes);
    const size_t n = m_offsets.size();
#if defined(__SSE2__)
    // Horizontal weights kOne − fx and fx for the two pixels of a row, three channels each;
    // vertical weights as 16-bit fractions for a high-half multiply.
    alignas(16) static const auto tables = [] {
        struct Tables {
            __m128i across[kOne];
            __m128i down[kOne];
        } t;
        for (int f = 0; f < kOne; ++f) {
            const auto a = static_cast<short>(kOne - f), b = static_cast<short>(f);
            t.across[f] = _mm_setr_epi16(a, a, a, b, b, b, 0, 0);
            t.down[f] = _mm_set1_epi16(static_cast<short>(f << 8));
        }
        return t;
    }();
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(static_cast<short>(kOne << 8));  // 0x8000
    const __m128i half = _mm_set1_epi16(1 << 5);
    for (size_t i = 0; i < n; ++i) {
        const std::int32_t at = m_offsets[i];
        if (at < 0) {
            if (at == kOutside)
                std::memcpy(out + 4 * i, kWhite, 4);
            continue;
        }
        const unsigned char* p = src + at;
        const int fx = m_fractions[i] & 0xff, fy = m_fractions[i] >> 8;
        const __m128i w = tables.across[fx];
        // Two neighbouring pixels of each row, widened to 16 bits, weighted, folded.
        __m128i top = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero), w);
        __m128i bottom = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + rowBytes)),
                              zero),
            w);
        top = _mm_add_epi16(top, _mm_srli_si128(top, 6));  // ≤ 255 × kOne: fits
        bottom = _mm_add_epi16(bottom, _mm_srli_si128(bottom, 6));
        // (value × kOne) × (weight × 256) / 65536 = value × kOne × weight / 256.
        const __m128i down = tables.down[fy];
        const __m128i up = _mm_sub_epi16(full, down);
        __m128i v = _mm_add_epi16(_mm_mulhi_epu16(top, up), _mm_mulhi_epu16(bottom, down));
        v = _mm_srli_epi16(_mm_add_epi16(v, half), 6);  // value × 64 → value
        // Lane 3 holds the first pixel's weighted next byte: the alpha is set over it.
        const auto packed =
            static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero))) | kOpaque;
        std::memcpy(out + 4 * i, &packed, 4);
    }
#else
    for (size_t i = 0; i < n; ++i) {
        const std::int32_t at = m_offsets[i];
        if (at < 0) {
            if (at == kOutside)
                std::memcpy(out + 4 * i, kWhite, 4);
            continue;
        }
        const unsigned char* p = src + at;
        Blend(p, p + 4, p + rowBytes, p + rowBytes + 4, m_fractions[i] & 0xff, m_fractions[i] >> 8,
              out + 4 * i);
    }
#endif
    for (const EdgePixel& e : m_edges) {
        auto tap = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < m_source.width && y < m_source.height
                       ? src + static_cast<size_t>(y) * rowBytes + 3 * static_cast<size_t>(x)
                       : kWhite;
        };
        const std::uint16_t f = m_fractions[static_cast<size_t>(e.index)];
        Blend(tap(e.x, e.y), tap(e.x + 1, e.y), tap(e.x, e.y + 1), tap(e.x + 1, e.y + 1), f & 0xff,
              f >> 8, out + 4 * static_cast<size_t>(e.index));
    }
}

}  // namespace cardmath::vision
