/*
 * Lays out the account bar, wires its buttons and switches it between a logged-out and a logged-in
 * look. Build makes the children first and adds the component last, because Awake finds them again
 * by name. Awake leaves the bar logged out and hidden; Start then takes over a session already
 * flagged in GameInfoSet, or logs in through DataManager with the stored account, or leaves the
 * bar as it is. ShowLoginBtn and LoginSuccess change nothing but button visibility. Panels open
 * through OpenOverlay, and progress and errors go to the TipLine that Awake creates.
 */
#include "account/PimMainUI.h"

#include "account/DataManager.h"
#include "account/OruAlertDialog.h"
#include "account/OruAssetManager.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "framework/ZebPanel.h"
#include "framework/ZebUIManager.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::GameObject;
using engine::UiBuilder;

namespace {

engine::Button* BarButton(const char* name, GameObject* bar, float x, float width,
                          const std::string& caption, engine::Color color) {
    // Landscape menus put their title in the top band: the buttons go just below it.
    const float y = GameInfoSet::isShuPing ? 14 : 96;
    GameObject* object = UiBuilder::Place(name, bar, x, y, width, 62);
    auto* button = UiBuilder::AddButton(object, caption);
    object->GetComponent<engine::Image>()->set_color(color);
    auto* text = object->Find("Text")->GetComponent<engine::Text>();
    text->set_fontSize(22);
    // Awake looks the login caption up as "BtnLogin/nText", so this name and that path must change
    // together.
    text->gameObject()->set_name("nText");
    return button;
}

}  // namespace

PimMainUI* PimMainUI::Build(GameObject* bar) {
    const SummaryData& texts = AccountTexts();
    // Right-aligned in the 420-wide bar and kept short, so that a landscape menu's title
    // stays clear of it.
    BarButton("BtnLogin", bar, 300, 120, texts.login, engine::Color::FromBytes(255, 214, 120));
    // Report covers 30 to 160, homework 165 to 285 and logout 290 to 420, which leaves gaps of 5.
    // Login, at 300 to 420, shares its place with logout; ShowLoginBtn and LoginSuccess show one
    // and hide the other.
    BarButton("BtnReport", bar, 30, 130, texts.report, engine::Color::FromBytes(150, 205, 255));
    BarButton("BtnHomework", bar, 165, 120, texts.homework,
              engine::Color::FromBytes(190, 235, 170));
    BarButton("BtnLoginout", bar, 290, 130, texts.logout, engine::Color::FromBytes(240, 200, 200));

    // The mask blocks the whole screen while a request runs; the tip sits under the bar.
    GameObject* mask = UiBuilder::Child("ImageMask", bar);
    mask->rectTransform()->set_size({4000, 4000});
    // The image is switched off, not the object: the tip is a child of the mask and could not show
    // under an inactive parent.
    UiBuilder::AddImage(mask, engine::Color{0, 0, 0, 0.25f})->set_enabled(false);
    GameObject* tip = UiBuilder::Child("Text", mask);
    tip->rectTransform()->set_size({700, 60});
    tip->rectTransform()->set_anchoredPosition({-140, -90});
    UiBuilder::AddText(tip, "", 26, engine::TextAnchor::MiddleRight);
    tip->SetActive(false);
    // Comes after the children are in place, since Awake searches for them by name and wires what
    // it finds.
    return bar->AddComponent<PimMainUI>();
}

void PimMainUI::Awake() {
    GameObject* bar = gameObject();
    // Gives null for a missing child, so a bar laid out without one of the buttons still works:
    // the wiring below and the show and hide methods test each button before using it.
    auto button = [bar](const char* name) {
        GameObject* child = bar->Find(name);
        return child ? child->GetComponent<engine::Button>() : nullptr;
    };
    btnLogin = button("BtnLogin");
    btnReport = button("BtnReport");
    btnHomework = button("BtnHomework");
    btnLoginout = button("BtnLoginout");
    if (GameObject* text = bar->Find("BtnLogin/nText"))
        textLogin = text->GetComponent<engine::Text>();
    imgMask = bar->Find("ImageMask");
    if (GameObject* text = bar->Find("ImageMask/Text"))
        imgMaskText = text->GetComponent<engine::Text>();

    auto* tip = bar->AddComponent<TipLine>();
    tip->hideRule = TipLine::HideRule::WhenUnmasked;
    tip->textTip = imgMaskText;
    if (imgMask)
        tip->maskImage = imgMask->GetComponent<engine::Image>();
    // ShowTip, HideTip and the login callbacks use m_tip without a test, so they may run only
    // after this point.
    m_tip = tip;

    if (btnLogin)
        btnLogin->onClick().AddListener(this, [this] { BtnLoginClick(); });
    if (btnReport)
        btnReport->onClick().AddListener(this, [this] { BtnReportClick(); });
    if (btnHomework)
        btnHomework->onClick().AddListener(this, [this] { BtnHomeworkClick(); });
    if (btnLoginout)
        btnLoginout->onClick().AddListener(this, [this] { Logout(); });
    isTheNetworkOk = GameInfoSet::isNetworkOk;
    ShowLoginBtn();
    // The bar starts out of sight in its logged-out state; Show makes it visible.
    Hide();
}

void PimMainUI::Start() {
    // A login made earlier in this process is still valid when the menu is built again, so the
    // buttons are switched without a new request.
    if (GameInfoSet::isLoginSuccess) {
        LoginSuccess();
        // ListItemReportHomework::BtnStartClick sets this flag when a homework level starts. The
        // calendar is reopened on this path alone, not after the silent login below.
        if (GameInfoSet::isEnterFromHomework)
            BtnHomeworkClick();
        return;
    }
    // Nothing stored: the bar stays logged out and nothing is sent.
    if (!DataManager::instance().HasStoredAccount()) {
        ShowLoginBtn();
        return;
    }
    // The first callback raises the mask and the loading text, the second handles a failure, the
    // third a success, and the last one lowers the mask.
    DataManager::instance().Login(engine::Bind(this,
                                               [this] {
                                                   m_tip->ShowMask(true);
                                                   ShowTip(AccountTexts().loading);
                                               }),
                                  engine::Bind(this,
                                               [this](const std::string& message) {
                                                   m_tip->ShowMask(false);
                                                   // The error takes the place of the loading text,
                                                   // then the bar goes back to logged out and the login
                                                   // panel opens, so a failed silent login ends where
                                                   // the account can be entered by hand.
                                                   ShowTip(message);
                                                   ShowLoginBtn();
                                                   ShowLogin();
                                               }),
                                  engine::Bind(this,
                                               [this] {
                                                   // The success path removes the tip but does not
                                                   // touch the mask, which is left to the last
                                                   // callback.
                                                   HideTip();
                                                   LoginSuccess();
                                               }),
                                  engine::Bind(this, [this] { m_tip->ShowMask(false); }));
}

void PimMainUI::Show() {
    gameObject()->SetActive(true);
}

void PimMainUI::Hide() {
    gameObject()->SetActive(false);
}

// Switches the look only; stored account data is untouched, so Logout calls CleanUserData itself
// before coming here.
void PimMainUI::ShowLoginBtn() {
    if (btnLogin)
        btnLogin->gameObject()->SetActive(true);
    for (const auto& button : {btnLoginout, btnReport, btnHomework})
        if (button)
            button->gameObject()->SetActive(false);
}

void PimMainUI::LoginSuccess() {
    if (btnLogin)
        btnLogin->gameObject()->SetActive(false);
    for (const auto& button : {btnLoginout, btnReport, btnHomework})
        if (button)
            button->gameObject()->SetActive(true);
}

// Only asks for confirmation. The account stays logged in until the ok callback runs, and also
// when the dialog cannot be created.
void PimMainUI::Logout() {
    const bool portrait = GameInfoSet::isShuPing;
    // On the overlay layer rather than inside the bar: centred on the screen and above the
    // menu's buttons. The bar is the fallback when the scene has no layers.
    GameObject* parent = gameObject();
    if (auto* ui = ZebUIManager::Instance())
        if (GameObject* overlay = ui->GetUIRoot(ZebUIType::Overlay))
            parent = overlay;
    GameObject* dialog = Nodo::OruAssetManager::InstanceView(
        parent, "UI/Panels/", portrait ? "AlertDialog" : "AlertDialogL");
    auto* alert = dialog ? dialog->GetComponent<OruAlertDialog>() : nullptr;
    if (!alert)
        return;
    const SummaryData& texts = AccountTexts();
    // Cancel gets no callback. Ok clears the user data first and then puts the bar back to its
    // logged-out buttons.
    alert->SetContent(texts.logout_tip, texts.cancel, texts.ok, nullptr, engine::Bind(this, [this] {
                          DataManager::instance().CleanUserData();
                          ShowLoginBtn();
                      }));
}

void PimMainUI::BtnLoginClick() {
    ShowLogin();
}

void PimMainUI::BtnReportClick() {
    OpenOverlay(kReportPanel, "ReportPanel");
}

void PimMainUI::BtnHomeworkClick() {
    OpenOverlay(kHomeworkPanel, "ReportPanelHomework");
}

void PimMainUI::ShowLogin() {
    if (GameInfoSet::isShuPing)
        OpenOverlay(kLoginPanel, "LoginPanel");
    else
        OpenOverlay(kLoginPanelL, "LoginPanelL");
}

void PimMainUI::OpenOverlay(const char* path, const char* name) {
    // The callback keeps its own copy of the name, so it does not depend on the caller's pointer
    // when the panel is ready. A null panel is skipped.
    const std::string objectName = name;
    ZebPanel::CreateOverlayPanel(
        path, engine::Bind(this, [objectName](GameObject* panel, const std::any&) {
            if (panel)
                panel->set_name(objectName);
        }));
}

void PimMainUI::ShowTip(const std::string& msg) {
    m_tip->ShowTip(msg);
}

void PimMainUI::HideTip() {
    m_tip->HideTip();
}

}  // namespace cardmath
