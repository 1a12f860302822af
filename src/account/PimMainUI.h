#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace cardmath {

class TipLine;

// The account bar of the main menu: logged out a login button, logged in the report and
// homework calendars and logout. It logs in silently with the stored account when the menu
// first shows it, and reopens the homework calendar when the child comes back from a
// homework level. Progress and errors show on its tip line ("ImageMask/Text").
class PimMainUI : public engine::SingleInstance<PimMainUI> {
public:
    static constexpr const char* kLoginPanel = "UI/Panels/LoginPanel.prefab";
    static constexpr const char* kLoginPanelL = "UI/Panels/LoginPanelL.prefab";
    static constexpr const char* kReportPanel = "UI/Panels/ReportPanel.prefab";
    static constexpr const char* kHomeworkPanel = "UI/Panels/ReportPanelHomework.prefab";

    // Lays the bar's children out inside `bar` (the menu's place for it) and puts the bar on it.
    static PimMainUI* Build(engine::GameObject* bar);

    engine::Ref<engine::Button> btnLogin, btnReport, btnHomework, btnLoginout;
    engine::Ref<engine::Text> textLogin;
    engine::Ref<engine::GameObject> imgMask;
    engine::Ref<engine::Text> imgMaskText;
    bool isTheNetworkOk = true;

    void Show();
    void Hide();
    void ShowLoginBtn();
    void LoginSuccess();
    void Logout();
    void BtnLoginClick();
    void BtnReportClick();
    void BtnHomeworkClick();
    void ShowLogin();
    void ShowTip(const std::string& msg);
    void HideTip();
    TipLine* tipLine() const { return m_tip.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenOverlay(const char* path, const char* name);

    engine::Ref<TipLine> m_tip;
};

}  // namespace cardmath
