/*
 * Checks the triangle list that RadialFill::Build returns for a rectangle filled by a sweep around
 * its centre. The helpers reduce a list to its area and centre of mass, so the table test does not
 * depend on how the shape is cut into triangles. The other tests pin the exact point where a sweep
 * ends and what happens to amounts and sizes outside the normal range.
 */
#include "sdl/RadialFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cardmath::sdl {
namespace {

// Every three vertices form one triangle, worth half the absolute cross product of two of its
// edges. Taking the absolute value makes winding irrelevant, and overlapping triangles count
// twice, so they show up as too much area.
float Area(const std::vector<FillVertex>& v) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        sum += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                        (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
               0.5f;
    }
    return sum;
}

// Centre of mass of the filled area, to tell which part of the rect is covered.
std::pair<float, float> Centroid(const std::vector<FillVertex>& v) {
    float ax = 0, ay = 0, total = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        float a = std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                           (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
                  0.5f;
        // Each triangle's own centre is weighted by its area. An empty list would end in 0 / 0, so
        // the caller asserts that there are vertices first.
        ax += a * (v[i].x + v[i + 1].x + v[i + 2].x) / 3;
        ay += a * (v[i].y + v[i + 1].y + v[i + 2].y) / 3;
        total += a;
    }
    return {ax / total, ay / total};
}

TEST(RadialFill, CoversTheRightShareOfTheRectangle) {
    // A 200 x 100 rect at (10, 20): centre (110, 70).
    struct Case {
        float amount;
        FillOrigin origin;
        FillDirection direction;
        float area;
        float cx, cy;  // expected centroid
    };
    // For the first row, a quarter of 200 x 100 is 5000, and the top-right quadrant spans x
    // 110..210 and y 20..70, so its centre is (160, 45).
    const Case cases[] = {
        {0.25f, FillOrigin::Top, FillDirection::Clockwise, 5000, 160, 45},           // top-right
        {0.25f, FillOrigin::Top, FillDirection::CounterClockwise, 5000, 60, 45},     // top-left
        {0.5f, FillOrigin::Top, FillDirection::Clockwise, 10000, 160, 70},           // right half
        {0.5f, FillOrigin::Left, FillDirection::Clockwise, 10000, 110, 45},          // top half
        {0.25f, FillOrigin::Bottom, FillDirection::Clockwise, 5000, 60, 95},         // bottom-left
        {1.0f, FillOrigin::Right, FillDirection::CounterClockwise, 20000, 110, 70},  // all
    };
    for (const auto& c : cases) {
        auto v = RadialFill::Build(10, 20, 200, 100, c.amount, c.origin, c.direction);
        ASSERT_FALSE(v.empty());
        EXPECT_NEAR(Area(v), c.area, 1.0f) << c.amount;
        auto [x, y] = Centroid(v);
        EXPECT_NEAR(x, c.cx, 0.5f) << c.amount << " origin " << static_cast<int>(c.origin);
        EXPECT_NEAR(y, c.cy, 0.5f) << c.amount << " origin " << static_cast<int>(c.origin);
        for (const auto& p : v) {
            EXPECT_GE(p.x, 10 - 1e-3f);
            EXPECT_LE(p.x, 210 + 1e-3f);
            // Texture coordinates follow the position in the whole rectangle, so a partial fill
            // uncovers the picture instead of squeezing it.
            EXPECT_NEAR(p.u, (p.x - 10) / 200, 1e-4f);
            EXPECT_NEAR(p.v, (p.y - 20) / 100, 1e-4f);
        }
    }
}

TEST(RadialFill, ThirtyPercentOfASquareSweepsFromTwelveClockwise) {
    // 30 % of a turn is 108 degrees: the edge passes under three o'clock.
    auto v = RadialFill::Build(0, 0, 100, 100, 0.3f);
    ASSERT_FALSE(v.empty());
    const FillVertex& last = v.back();
    EXPECT_NEAR(last.x, 100, 1e-3f);
    // The edge lies 108 - 90 = 18 degrees below the horizontal and meets the right side 50 *
    // tan(18°), about 16.2, below the centre, near y = 66.2. This relies on the final vertex being
    // the end of the sweep.
    EXPECT_NEAR(last.y, 50 + 50 * std::tan(18 * 3.14159265f / 180), 1e-2f);
    // The full top-right quarter is 2500; the triangle below three o'clock adds about 406.
    EXPECT_NEAR(Area(v), 2500 + 0.5f * 50 * (last.y - 50), 1.0f);
}

TEST(RadialFill, EmptyOrDegenerateGivesNothing) {
    EXPECT_TRUE(RadialFill::Build(0, 0, 100, 100, 0).empty());
    EXPECT_TRUE(RadialFill::Build(0, 0, 100, 100, -1).empty());
    EXPECT_TRUE(RadialFill::Build(0, 0, 0, 100, 0.5f).empty());
    // An amount above 1 counts as a full turn.
    EXPECT_NEAR(Area(RadialFill::Build(0, 0, 100, 100, 7)), 10000, 1.0f);
}

}  // namespace
}  // namespace cardmath::sdl
