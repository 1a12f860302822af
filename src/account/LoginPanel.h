#pragma once

#include "engine/Ref.h"
#include "framework/ZebPanel.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace cardmath {

class TipLine;

// The login panel: account name and password, login and back. A login that succeeds closes
// the panel and turns the account bar to its logged-in buttons; errors show on its tip line.
class LoginPanel : public ZebPanel {
public:
    // The templates "UI/Panels/LoginPanel" (portrait) and "UI/Panels/LoginPanelL".
    static engine::GameObject* Build(engine::GameObject* parent, bool portrait);

    engine::Ref<engine::InputField> inputName, inputPassword;
    engine::Ref<engine::Text> textNameHint, textPasswordHint, textLogin, textTip;
    engine::Ref<engine::GameObject> objMask;

    void OnLoginClick();
    void OnBackClick();
    TipLine* tipLine() const { return m_tip.get(); }

protected:
    void Start() override;

private:
    engine::Ref<TipLine> m_tip;
};

}  // namespace cardmath
