#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>

namespace engine {
class GameObject;
}

namespace cardmath {

// The simple end-of-level dialog: a success or a failure panel, one of three star images,
// and the choices "next level" and "play again".
class EndLevelDlg : public engine::Component {
public:
    // Builds the dialog's objects under parent ("EndLevelDlg" with "SuccessPanel",
    // "FailurePanel", "Star1".."Star3", "BtnNext", "BtnReplay"), hidden.
    static EndLevelDlg* Create(engine::GameObject* parent);

    void ShowDlg(bool isSuccess, int startCount, engine::Callback<void()> nextAction,
                 engine::Callback<void()> replayAction);
    void CloseDlg();
    void NextLevelClicked();
    void ReplayClicked();

    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::GameObject> failurePanel;
    std::array<engine::Ref<engine::GameObject>, 3> stars;

private:
    engine::Callback<void()> m_nextAction;
    engine::Callback<void()> m_replayAction;
};

}  // namespace cardmath
