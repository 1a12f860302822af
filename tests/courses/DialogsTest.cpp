/*
 * Runs the end-of-level dialog and the evaluation chart on a harness and checks what is visible
 * after each call. The dialog test goes through a passed and then a failed level on the same
 * object, so it also shows that nothing is left over from the first round. The chart test fills
 * the global progress store first, then creates the chart and reads its texts and shape.
 */
#include "content/UserLevelInfo.h"
#include "courses/EndLevelDlg.h"
#include "courses/EvalutionCalculation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

TEST(EndLevelDlg, ShowsOnePanelAndTheStarThenClosesBeforeCallingTheChoice) {
    harness::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    EndLevelDlg* dlg = EndLevelDlg::Create(canvas);
    h.Step();
    EXPECT_FALSE(dlg->gameObject()->activeSelf());
    int next = 0;
    // Taken inside the callback, as the state after the tap could not tell whether the dialog
    // closed before or after the call.
    bool closedBeforeNext = false;
    dlg->ShowDlg(true, 2,
                 engine::Bind(dlg,
                              [&] {
                                  ++next;
                                  closedBeforeNext = !dlg->gameObject()->activeSelf();
                              }),
                 nullptr);
    EXPECT_TRUE(dlg->gameObject()->activeSelf());
    EXPECT_TRUE(dlg->successPanel->activeSelf());
    EXPECT_FALSE(dlg->failurePanel->activeSelf());
    // There is one object per rating, not one per star earned: a rating of 2 shows index 1 alone.
    EXPECT_FALSE(dlg->stars[0]->activeSelf());
    EXPECT_TRUE(dlg->stars[1]->activeSelf());
    EXPECT_FALSE(dlg->stars[2]->activeSelf());
    // Tapped as a child taps it: the button must be wired to its own choice.
    ASSERT_TRUE(h.Tap("/Canvas/EndLevelDlg/BtnNext"));
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(closedBeforeNext);
    EXPECT_FALSE(dlg->stars[1]->activeSelf());

    int replay = 0;
    dlg->ShowDlg(false, 0, nullptr, engine::Bind(dlg, [&] { ++replay; }));
    EXPECT_TRUE(dlg->failurePanel->activeSelf());
    // A rating of 0 has no object of its own, so none may be shown.
    for (auto& star : dlg->stars)
        EXPECT_FALSE(star->activeSelf());
    ASSERT_TRUE(h.Tap("/Canvas/EndLevelDlg/BtnReplay"));
    EXPECT_EQ(replay, 1);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(h.Tap("/Canvas/EndLevelDlg/BtnNext")) << "the dialog closed";
    // Called directly because the button of a closed dialog cannot be tapped. The second ShowDlg
    // passed nullptr for next, so the callback of the first round must not run again.
    dlg->NextLevelClicked();  // no next action kept: closes only
    EXPECT_EQ(next, 1);
}

TEST(EvalutionCalculation, ShowsGradeAndStepsFromTheProgressStore) {
    harness::Harness h;
    auto& store = UserLevelInfo::instance();
    // The fields are level number, lock and score. All scores are 0, which gives the lowest
    // figures checked below.
    store.countLevelInfo = {{1, false, 0}, {2, false, 0}, {3, true, 0}};
    store.plusSubLevelInfo = {{1, false, 0}};
    store.mulDivLevelInfo = {};
    EvalutionCalculation* chart = EvalutionCalculation::Create(GameObject::CreateUI("Canvas"));
    h.Step();
    EXPECT_EQ(chart->gradeText->text(), "점수등급  C");
    EXPECT_EQ(chart->stepText->text(), "누적 스텝 수 0 닫기");
    // A score of zero still leaves the vertex at 0.2, not at the centre.
    EXPECT_FLOAT_EQ(chart->vertexDistances()[0], 0.2f);
    chart->ShowEvalution(true);
    // The polygon is shown and hidden by its position, the companion by its active flag, so both
    // have to be checked.
    EXPECT_FLOAT_EQ(chart->polygon->rectTransform()->anchoredPosition().x, 342.1f);
    EXPECT_TRUE(chart->companion->activeSelf());
    chart->ShowEvalution(false);
    EXPECT_FLOAT_EQ(chart->polygon->rectTransform()->anchoredPosition().x, -10000.0f);
    EXPECT_FALSE(chart->companion->activeSelf());
}

}  // namespace
}  // namespace cardmath
