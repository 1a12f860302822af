/*
 * Builds a polygon on a canvas, runs one frame and compares the corners in the resulting draw
 * command with positions worked out by hand. After that it changes the polygon's sides and
 * rotation and asks it directly, with no further frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/PolygonGraphic.h"
#include "engine/RectTransform.h"
#include "harness/Harness.h"

using namespace engine;

TEST(PolygonGraphic, CornersGoClockwiseFromStraightUpAtTheirDistances) {
    harness::Harness h;
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* object = GameObject::CreateUI("Chart", canvas);
    object->rectTransform()->set_size({200, 300});
    auto* polygon = object->AddComponent<PolygonGraphic>();
    polygon->set_color(Color::FromBytes(255, 0, 0));
    polygon->set_vertexDistances({1, 0.5f, -2});  // the last two corners are missing: 1
    h.Step();

    const DrawCommand* found = nullptr;
    for (const DrawCommand& cmd : h.engine().drawList().commands)
        if (cmd.kind == DrawKind::Polygon)
            found = &cmd;
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->points.size(), 5u);
    // Window pixels, y down; the radius is half the smaller side, 100.
    const float a = 72 * std::numbers::pi_v<float> / 180;
    // The window's middle is (384, 512), so a corner straight up at full distance has y = 512 -
    // 100 = 412.
    EXPECT_NEAR(found->points[0].x, 384, 1e-3);
    EXPECT_NEAR(found->points[0].y, 412, 1e-3);
    EXPECT_NEAR(found->points[1].x, 384 + std::sin(a) * 50, 1e-3);
    EXPECT_NEAR(found->points[1].y, 512 - std::cos(a) * 50, 1e-3);
    EXPECT_NEAR(found->points[2].x, 384, 1e-3) << "a negative distance is the centre";
    EXPECT_NEAR(found->points[2].y, 512, 1e-3);
    // The fifth corner got no distance and so keeps 1. It stands 72 degrees before the top,
    // mirroring the second corner but at radius 100 instead of 50.
    EXPECT_NEAR(found->points[4].x, 384 - std::sin(a) * 100, 1e-3);

    polygon->set_sides(2);
    EXPECT_EQ(polygon->sides(), 3);
    polygon->set_rotation(180);
    // Local corners have y pointing up, so half a turn brings the first one from 100 to -100.
    EXPECT_NEAR(polygon->LocalCorners()[0].y, -100, 1e-3);
}
