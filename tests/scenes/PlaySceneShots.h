#pragma once

#include "HeadlessShots.h"
#include "PlaySceneFixture.h"

#include "courses/visuals/ResultCartoonController.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace cardmath {

// The play scene in the orientation of the test's parameter (true: upright), drawn by the
// real SDL drawer: shots, and the pixels at the scene's parts in the last one.
class PlaySceneShots : public PlaySceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    using Rgb = HeadlessShots::Rgb;

    explicit PlaySceneShots(const std::string& prefix)
        : PlaySceneFixture(GetParam()), shots(GetParam(), prefix) {}

    void Shoot(const std::string& name) {
        EXPECT_FALSE(shots.Shoot(h().engine().drawList(), name).empty()) << name;
    }
    float ScreenHeight() { return static_cast<float>(h().engine().drawList().screenHeight); }
    Rgb AtUi(engine::GameObject* o) {
        engine::Vec2 c{};
        EXPECT_TRUE(h().CenterOf(o->FullPath(), c)) << o->FullPath();
        return shots.AtScreen(c, ScreenHeight());
    }
    Rgb AtWorld(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return shots.AtScreen({s.x, s.y}, ScreenHeight());
    }
    static bool Coloured(const Rgb& c) {
        return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 40;
    }
    // A UI object's rectangle on the screen.
    static engine::Rect Bounds(engine::GameObject* o) {
        const auto corners = o->rectTransform()->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    // The space between two rectangles along the axis that parts them most; negative when
    // they overlap.
    static float Gap(const engine::Rect& a, const engine::Rect& b) {
        return std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height),
                         a.y - (b.y + b.height)});
    }
    static bool Apart(const engine::Rect& a, const engine::Rect& b) { return Gap(a, b) >= 0; }
    // The screen box of each picture a world object draws, however its parts are turned.
    static std::vector<engine::Rect> PictureBounds(engine::GameObject* o) {
        std::vector<engine::Rect> boxes;
        for (auto* part : o->GetComponentsInChildren<engine::SpriteRenderer>()) {
            const engine::Affine2D toWorld = part->transform().LocalToWorldMatrix();
            const engine::Vec2 half = part->size() * 0.5f;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const engine::Vec2 corner : {engine::Vec2{-half.x, -half.y},
                                              {half.x, -half.y},
                                              {-half.x, half.y},
                                              {half.x, half.y}}) {
                const engine::Vec2 world = toWorld.Apply(corner);
                const engine::Vec3 screen =
                    engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
                x0 = std::min(x0, screen.x);
                x1 = std::max(x1, screen.x);
                y0 = std::min(y0, screen.y);
                y1 = std::max(y1, screen.y);
            }
            boxes.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        return boxes;
    }
    // Runs `steps` steps of `step` seconds, handing the boxes of the right (or wrong)
    // answer's character's pictures to `look` at each step it stands on stage (not sliding
    // in or out); returns how many such steps there were.
    int FollowOnStage(int steps, double step,
                      const std::function<void(const std::vector<engine::Rect>&)>& look,
                      bool right = true) {
        const ResultCartoonController* cartoon = scene().cartoon.get();
        engine::GameObject* actor =
            right ? cartoon->rightCartoon.get() : cartoon->wrongCartoon.get();
        const float stageX = right ? cartoon->rightCartoonPos.x : cartoon->wrongCartoonPos.x;
        int onStage = 0;
        for (int i = 0; i < steps; ++i, Run(step)) {
            if (std::abs(actor->transform().position().x - stageX) > 0.01f)
                continue;
            ++onStage;
            look(PictureBounds(actor));
        }
        return onStage;
    }
    // Inside the course's part of the screen (beside the desk, not under it).
    bool InPlayArea(engine::GameObject* o) {
        const engine::Rect area = Bounds(scene().playArea.get());
        const engine::Rect r = Bounds(o);
        return r.x >= area.x - 1 && r.x + r.width <= area.x + area.width + 1;
    }

    HeadlessShots shots;
};

}  // namespace cardmath
