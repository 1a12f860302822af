#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace cardmath {

// The question dialog (the logout asks first): a tip and two buttons; either button first
// removes the dialog, then runs its action.
class OruAlertDialog : public engine::Component {
public:
    using Action = engine::Callback<void()>;

    // The templates "UI/Panels/AlertDialog" (portrait) and "UI/Panels/AlertDialogL".
    static engine::GameObject* Build(engine::GameObject* parent, bool portrait);

    engine::Ref<engine::Text> textTip, textCancel, textOK;
    std::string strTip, strOK, strCancel;
    Action acCancel, acOK;

    void SetContent(const std::string& tip, const std::string& cencel, const std::string& ok,
                    Action aCancel, Action aOK);
    void OnCancelClick();
    void OnOKClick();

protected:
    void Start() override;

private:
    void Fill();
};

}  // namespace cardmath
