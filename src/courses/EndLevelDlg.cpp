#include "courses/EndLevelDlg.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace cardmath {

namespace {

engine::GameObject* Panel(const char* name, const char* caption, engine::GameObject* parent) {
    engine::GameObject* panel = engine::GameObject::CreateUI(name, parent);
    panel->AddComponent<engine::Image>();
    auto* text = engine::GameObject::CreateUI("Text", panel)->AddComponent<engine::Text>();
    text->set_text(caption);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    return panel;
}

engine::Button* LabelledButton(const char* name, const char* caption, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    auto* text = engine::GameObject::CreateUI("Text", object)->AddComponent<engine::Text>();
    text->set_text(caption);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace

EndLevelDlg* EndLevelDlg::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("EndLevelDlg", parent);
    auto* dlg = root->AddComponent<EndLevelDlg>();
    dlg->successPanel = Panel("SuccessPanel", "잘했어요!", root);
    dlg->failurePanel = Panel("FailurePanel", "다시 해 볼까요?", root);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star =
            engine::GameObject::CreateUI("Star" + std::to_string(i + 1), root);
        star->AddComponent<engine::Image>();
        dlg->stars[static_cast<size_t>(i)] = star;
    }
    engine::Ref<EndLevelDlg> self(dlg);
    LabelledButton("BtnNext", "다음 단계", root)->onClick().AddListener(dlg, [self] {
        if (self)
            self->NextLevelClicked();
    });
    LabelledButton("BtnReplay", "다시 하기", root)->onClick().AddListener(dlg, [self] {
        if (self)
            self->ReplayClicked();
    });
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
