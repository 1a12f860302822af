// The formula row drawn by the real SDL drawer, portrait and landscape, written as PNGs (into
// $CARDMATH_SHOTS_DIR when set, else a temporary folder) and checked at known pixels.
#include <gtest/gtest.h>

#include "HeadlessShots.h"

#include <string>

#include "courses/visuals/FormulaGenerator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "harness/Harness.h"

namespace cardmath {
namespace {

using engine::GameObject;
using Rgb = HeadlessShots::Rgb;

// The parameter is true for portrait. The fixture builds just a camera with a plain background, a
// canvas and the formula row, without any scene.
class FormulaShot : public ::testing::TestWithParam<bool> {
protected:
    FormulaShot()
        : h(harness::Harness::Options{.frameSeconds = 1.0 / 60,
                                      .screenWidth = GetParam() ? 768 : 1024,
                                      .screenHeight = GetParam() ? 1024 : 768}) {
        EXPECT_TRUE(shots.isOpen());
        auto* camera = GameObject::Create("Main Camera");
        camera->set_tag("MainCamera");
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->set_backgroundColor(engine::Color::FromBytes(250, 246, 236));
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>()->set_matchWidthOrHeight(GetParam() ? 0 : 1);
        formula = FormulaGenerator::Create(canvas);
        formula->ApplyLayout(GetParam());
    }
    void Shoot(const std::string& name) {
        EXPECT_FALSE(shots.Shoot(h.engine().drawList(), name).empty()) << name;
    }
    // The window pixel at a UI object's centre, raised by `up` window pixels.
    Rgb AtUi(GameObject* o, float up = 0) {
        // The centre counts y from the bottom, the window from the top, so raising the point
        // subtracts: y = 600 in a 1024 high window with `up` = 10 is row 414.
        engine::Vec2 c{};
        EXPECT_TRUE(h.CenterOf(o->FullPath(), c));
        return shots.At(static_cast<int>(c.x),
                        static_cast<int>(h.engine().drawList().screenHeight - c.y - up));
    }

    harness::Harness h;
    HeadlessShots shots{GetParam(), "formula"};
    GameObject* canvas = nullptr;
    FormulaGenerator* formula = nullptr;
};

TEST_P(FormulaShot, APlaceFilledByACardAndARowWithBrackets) {
    // The row is split into the tiles 12, +, a, = and 15, so index 2 below is the open place.
    formula->ShowFormula("12+a=15", 0.5f);
    h.RunFor(1.0);
    Shoot("empty-place");
    const auto& tiles = formula->showingFormulaObjects();
    const Rgb place = AtUi(tiles[2]);
    // Yellow has little blue; on a white tile red and blue would be about equal.
    EXPECT_GT(place[0], place[2] + 60) << "the place is highlighted (yellow, not white)";
    // Window pixels per layout unit, from the distance of the first two tile centres.
    engine::Vec2 a{}, b{};
    ASSERT_TRUE(h.CenterOf(tiles[0]->FullPath(), a));
    ASSERT_TRUE(h.CenterOf(tiles[1]->FullPath(), b));
    // Neighbouring centres lie half of each width apart: half of the 110 units of "12" plus half
    // of the symbol's width. Dividing the measured pixels by that gives the scale.
    const float perUnit = (b.x - a.x) / ((110.0f + FormulaGenerator::kSymbolWidth) / 2);
    // The tile's edge is at 0.5 of its height, so 0.38 above the centre is still on the tile but
    // away from the middle of the digits.
    const Rgb fixed = AtUi(tiles[0], 0.38f * FormulaGenerator::kTileHeight * perUnit);
    EXPECT_GT(fixed[2], 230) << "a fixed number sits on a white tile";
    formula->SetNumbers({3});
    h.Step();
    Shoot("filled");
    formula->ShowFormula("(a+2)*3=12", 0.5f);
    // Fills `a` with 2, which makes (2+2)*3=12.
    formula->SetNumbers({2});
    h.RunFor(1.0);
    Shoot("brackets");
    formula->ShowFormula("(12+34)*5-67/8+9=a", 0.5f);
    h.RunFor(1.5);
    Shoot("long");
}

INSTANTIATE_TEST_SUITE_P(Orientations, FormulaShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
