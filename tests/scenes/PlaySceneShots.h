#pragma once

#include "HeadlessShots.h"
#include "PlaySceneFixture.h"

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

    HeadlessShots shots;
};

}  // namespace cardmath
