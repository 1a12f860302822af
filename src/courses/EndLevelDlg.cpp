/*
 * Builds the end-of-level dialog and runs the action behind each of its two buttons. Create
 * assembles the objects once and leaves them hidden, and ShowDlg picks the panel and star and
 * stores both actions. A button click hides everything through CloseDlg and then calls the stored
 * action.
 */
#include "courses/EndLevelDlg.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/UiBuilder.h"

namespace cardmath {

namespace {

engine::GameObject* Panel(const char* name, const char* caption, engine::GameObject* parent) {
    engine::GameObject* panel = engine::UiBuilder::Child(name, parent);
    engine::UiBuilder::AddImage(panel);
    engine::UiBuilder::AddText(engine::UiBuilder::Stretch("Text", panel), caption);
    return panel;
}

}  // namespace

EndLevelDlg* EndLevelDlg::Create(engine::GameObject* parent) {
    // Fills its parent (the canvas); the choices sit side by side near the bottom.
    engine::GameObject* root = engine::UiBuilder::Stretch("EndLevelDlg", parent);
    auto* dlg = root->AddComponent<EndLevelDlg>();
    dlg->successPanel = Panel("SuccessPanel", "잘했어요!", root);
    dlg->failurePanel = Panel("FailurePanel", "다시 해 볼까요?", root);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = engine::UiBuilder::Child("Star" + std::to_string(i + 1), root);
        engine::UiBuilder::AddImage(star);
        dlg->stars[static_cast<size_t>(i)] = star;
    }
    // The listeners test this reference on each click, so a click does nothing once the dialog is
    // gone.
    engine::Ref<EndLevelDlg> self(dlg);
    engine::UiBuilder::AddButton(engine::UiBuilder::Place("BtnNext", root, 414, 700, 220, 90),
                                 "다음 단계")
        ->onClick()
        .AddListener(dlg, [self] {
            if (self)
                self->NextLevelClicked();
        });
    engine::UiBuilder::AddButton(engine::UiBuilder::Place("BtnReplay", root, 134, 700, 220, 90),
                                 "다시 하기")
        ->onClick()
        .AddListener(dlg, [self] {
            if (self)
                self->ReplayClicked();
        });
    // Comes after the panels and stars are assigned, since CloseDlg can hide only what the dialog
    // already refers to.
    dlg->CloseDlg();
    return dlg;
}

void EndLevelDlg::ShowDlg(bool isSuccess, int startCount, engine::Callback<void()> nextAction,
                          engine::Callback<void()> replayAction) {
    gameObject()->SetActive(true);
    if (successPanel)
        successPanel->SetActive(isSuccess);
    if (failurePanel)
        failurePanel->SetActive(!isSuccess);
    m_nextAction = std::move(nextAction);
    m_replayAction = std::move(replayAction);
    // The count selects a single image: 3 turns on stars[2] alone, while 0 or 4 turns on none.
    // Stars from an earlier call are not hidden here, so CloseDlg has to run between two calls.
    if (startCount > 0 && startCount <= static_cast<int>(stars.size()))
        if (auto& star = stars[static_cast<size_t>(startCount - 1)])
            star->SetActive(true);
}

void EndLevelDlg::CloseDlg() {
    gameObject()->SetActive(false);
    if (successPanel)
        successPanel->SetActive(false);
    if (failurePanel)
        failurePanel->SetActive(false);
    for (auto& star : stars)
        if (star)
            star->SetActive(false);
}

void EndLevelDlg::NextLevelClicked() {
    // Closing comes first so that an action which opens the dialog again is not undone by it.
    CloseDlg();
    if (m_nextAction)
        m_nextAction();
}

void EndLevelDlg::ReplayClicked() {
    CloseDlg();
    if (m_replayAction)
        m_replayAction();
}

}  // namespace cardmath
