/*
 * Checks the formula display by running frames and reading back its tiles. A formula text becomes
 * a row of tiles in which a letter stands for a place still to be filled, and the tiles appear one
 * after another over the time given. Filling the places changes both the tile texts and the
 * verdict on the row. The display can draw a row parsed from text or one that a caller keeps, and
 * that link lasts until the formula is cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "courses/visuals/FormulaGenerator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"

using namespace cardmath;
using engine::GameObject;

namespace {
std::string TextOf(GameObject* tile) {
    return tile->Find("Text")->GetComponent<engine::Text>()->text();
}
}  // namespace

TEST(FormulaGenerator, RevealsTileByTileAndJudgesTheFilledRow) {
    harness::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    FormulaGenerator* formula = FormulaGenerator::Create(canvas);
    formula->ShowFormula("12+a=15", 1.0f);
    const auto& tiles = formula->showingFormulaObjects();
    ASSERT_EQ(tiles.size(), 5u);
    // The time given covers the whole row: 1.0 s over 5 tiles is 0.2 s for each.
    EXPECT_FLOAT_EQ(formula->showStepTime(), 0.2f);
    EXPECT_EQ(TextOf(tiles[0]), "12");
    EXPECT_EQ(TextOf(tiles[2]), "");  // the place
    h.Step();
    EXPECT_TRUE(tiles[0]->activeSelf());
    EXPECT_FALSE(tiles[1]->activeSelf());
    // Just past 0.25 s the second tile, due at 0.2 s, is out, while the fifth, due at 0.8 s, is
    // still hidden.
    h.RunFor(0.25);
    EXPECT_TRUE(tiles[1]->activeSelf());
    EXPECT_FALSE(tiles[4]->activeSelf());
    h.RunFor(1.0);
    EXPECT_TRUE(tiles[4]->activeSelf());
    EXPECT_NEAR(tiles[4]->transform().localScale().x, formula->scaleFact(), 1e-4);

    // An unfilled place makes the row wrong, so the verdict turns only once 3 stands in for the
    // letter.
    EXPECT_FALSE(formula->IsFormulaRight());
    formula->SetNumbers({3});
    EXPECT_EQ(TextOf(tiles[2]), "3");
    std::string student;
    EXPECT_TRUE(formula->IsFormulaRight(&student));
    EXPECT_EQ(student, "12+3=15");
}

TEST(FormulaGenerator, LongRowsShrinkShortOnesGrowAndTilesAreReused) {
    harness::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    FormulaGenerator* formula = FormulaGenerator::Create(canvas);
    formula->ShowFormula("1=1", 0.3f);
    EXPECT_FLOAT_EQ(formula->scaleFact(), 1.2f);
    formula->ShowFormula("(12+34)*5-67/8+9=a", 0.3f);
    // The same display shrinks a row too long for its width, where the three tiles of 1=1 were
    // enlarged to 1.2.
    EXPECT_LT(formula->scaleFact(), 1.0f);
    h.RunFor(1.0);
    // The row fits 0.86 of the width it may use.
    float left = formula->showingFormulaObjects().front()->rectTransform()->anchoredPosition().x;
    float right = formula->showingFormulaObjects().back()->rectTransform()->anchoredPosition().x;
    EXPECT_LT(right - left, 0.86f * formula->UIScreenwidth);
    // Counted after the long row, so the shorter row that follows can be served from tiles that
    // already exist.
    int children = formula->gameObject()->childCount();
    formula->ShowFormula("3b4=7", 0.3f);
    // The letter between two numbers is a place for a sign, filled separately from the number
    // places.
    formula->SetSymbols({CalculationSymbol::Substract});
    EXPECT_FALSE(formula->IsFormulaRight());                   // 3-4=7
    EXPECT_EQ(formula->gameObject()->childCount(), children);  // taken from the pools
    formula->ClearFormula();
    EXPECT_TRUE(formula->showingFormulaObjects().empty());
}

TEST(FormulaGenerator, DrawsTheRowItsOwnerFillsUntilCleared) {
    harness::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    FormulaGenerator* formula = FormulaGenerator::Create(canvas);
    FormulaRow owned("a*3=12");
    formula->ShowFormula(owned, 0.3f);
    ASSERT_EQ(formula->showingFormulaObjects().size(), 5u);
    owned.SetNumbers({4});
    // The owner changed its row directly, so Refresh is what brings the new number onto the tiles.
    formula->Refresh();
    EXPECT_EQ(TextOf(formula->showingFormulaObjects()[0]), "4");
    EXPECT_TRUE(formula->IsFormulaRight());  // the owner's row, not a copy
    formula->SetNumbers({5});                // the display's fill reaches the owner's row
    EXPECT_EQ(owned.Joined(), "5*3=12");

    // Clearing comes before the owner reuses its row object; the Refresh below then finds an empty
    // row instead of the new question.
    formula->ClearFormula();
    owned = FormulaRow("1+a+b=9");  // a new question of the owner: no longer drawn
    formula->Refresh();
    EXPECT_TRUE(formula->row().tiles().empty());
    EXPECT_TRUE(formula->showingFormulaObjects().empty());
}
