/*
 * Builds the login box in code and runs it. Build lays out the fields, buttons, tip line and mask,
 * and stores references to them on the panel; Start then adds the TipLine component and fills in
 * the texts. A tap on login puts the name and password into DataManager and starts its Login,
 * whose callbacks switch the mask, show messages and, on success, destroy the panel and tell the
 * account bar. The mask object is shared between the panel and its TipLine.
 */
#include "account/LoginPanel.h"

#include "account/DataManager.h"
#include "account/PimMainUI.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace cardmath {

using engine::GameObject;
using engine::UiBuilder;
using engine::Vec2;

namespace {

// Child, size and position in one step. Build passes positions relative to the parent's centre,
// with y growing upwards.
GameObject* At(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = UiBuilder::Child(name, parent);
    object->rectTransform()->set_size(size);
    object->rectTransform()->set_anchoredPosition(at);
    return object;
}

// The image is the field's background; the stretched "Text" child is what the field writes its
// content into, so it has to be linked through set_textComponent.
engine::InputField* Input(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = At(name, parent, at, size);
    UiBuilder::AddImage(object, engine::Color::FromBytes(240, 244, 250));
    auto* field = object->AddComponent<engine::InputField>();
    GameObject* text = UiBuilder::Stretch("Text", object);
    field->set_textComponent(
        UiBuilder::AddText(text, "", 32, engine::TextAnchor::MiddleLeft, engine::Color::black()));
    return field;
}

}  // namespace

GameObject* LoginPanel::Build(GameObject* parent, bool portrait) {
    GameObject* root = UiBuilder::Child(portrait ? "LoginPanel" : "LoginPanelL", parent);
    root->rectTransform()->Stretch();
    UiBuilder::AddImage(root, engine::Color{0, 0, 0, 0.4f});
    // Landscape has less height: the same box, wider and flatter.
    const Vec2 box = portrait ? Vec2{600, 480} : Vec2{700, 440};
    const float rowX = portrait ? 60 : 90;
    const float fieldWidth = portrait ? 380 : 420;
    // Rows are given as distances down from the box's top edge. In portrait top is 240, so the row
    // at 110 sits at y = 130; in landscape top is 220 and the same row sits at 110.
    const float top = box.y / 2;
    GameObject* content = At(portrait ? "Content" : "Content-hp", root, {0, 0}, box);
    UiBuilder::AddImage(content, engine::Color::white());

    auto* panel = root->AddComponent<LoginPanel>();
    auto hint = [&](const char* name, float y) {
        // Portrait: 60 - 300 + 60 = -180, so a 150 wide hint spans -255 to -105. The field below
        // starts at -90, leaving a gap of 15; landscape keeps the same gap.
        GameObject* object = At(name, content, {rowX - box.x / 2 + 60, top - y}, {150, 70});
        return UiBuilder::AddText(object, "", 30, engine::TextAnchor::MiddleRight);
    };
    // The left edge of the field is rowX - box.x / 2 + 150, and half the width is added to get its
    // centre. Portrait: 60 - 300 + 150 + 190 = 100; landscape: 90 - 350 + 150 + 210 = 100. A
    // change to the hint's offset or width needs a matching change here.
    const float fieldX = rowX - box.x / 2 + 150 + fieldWidth / 2;
    panel->textNameHint = hint("TextNameHint", 110);
    panel->inputName = Input("InputName", content, {fieldX, top - 110}, {fieldWidth, 70});
    panel->textPasswordHint = hint("TextPasswordHint", 200);
    panel->inputPassword = Input("InputPassword", content, {fieldX, top - 200}, {fieldWidth, 70});
    panel->inputPassword->set_contentType(engine::ContentType::Password);

    GameObject* tip = At("TextTip", content, {0, top - 280}, {box.x - 40, 56});
    panel->textTip = UiBuilder::AddText(tip, "", 26, engine::TextAnchor::MiddleCenter,
                                        engine::Color::FromBytes(200, 60, 60));
    // Hidden from the start, as there is no message yet.
    tip->SetActive(false);

    GameObject* login = At("BtnLogin", content, {0, top - 380}, {300, 90});
    auto* loginButton = UiBuilder::AddButton(login, "");
    login->GetComponent<engine::Image>()->set_color(engine::Color::FromBytes(255, 214, 120));
    // AddButton makes the label as a child named "Text". It stays blank until Start sets the
    // wording.
    panel->textLogin = login->Find("Text")->GetComponent<engine::Text>();
    panel->textLogin->set_fontSize(36);
    loginButton->onClick().AddListener(panel, [panel] { panel->OnLoginClick(); });

    // Centred 45 in from the top right corner; being 70 wide, it leaves a margin of 10.
    GameObject* back = At("BtnBack", content, {box.x / 2 - 45, box.y / 2 - 45}, {70, 70});
    auto* backButton = UiBuilder::AddButton(back, "X");
    back->GetComponent<engine::Image>()->set_color(engine::Color::FromBytes(225, 225, 225));
    back->Find("Text")->GetComponent<engine::Text>()->set_fontSize(36);
    backButton->onClick().AddListener(panel, [panel] { panel->OnBackClick(); });

    // Over the box while the login runs, so nothing is typed or tapped twice.
    GameObject* mask = UiBuilder::Stretch("ImageMask", content);
    // Added as the last child of the box, after both buttons, so the back button lies under it as
    // well. New controls belong before it.
    UiBuilder::AddImage(mask, engine::Color{1, 1, 1, 0.5f});
    mask->SetActive(false);
    panel->objMask = mask;
    return root;
}

void LoginPanel::Start() {
    // Here, not in Awake: the template sets the fields after adding the panel.
    auto* tip = gameObject()->AddComponent<TipLine>();
    // This rule ties the hiding of the tip to the mask, so the TipLine needs objMask as well as
    // the text.
    tip->hideRule = TipLine::HideRule::WhenUnmasked;
    tip->textTip = textTip;
    tip->objMask = objMask;
    // OnLoginClick uses m_tip without a check and so relies on Start having run.
    m_tip = tip;
    const SummaryData& texts = AccountTexts();
    // Only the account name is filled in from DataManager; the password has to be typed each time
    // the panel opens.
    if (inputName)
        inputName->set_text(DataManager::instance().GetUserName());
    if (textNameHint)
        textNameHint->set_text(texts.account);
    if (textPasswordHint)
        textPasswordHint->set_text(texts.password);
    if (textLogin)
        textLogin->set_text(texts.login);
}

void LoginPanel::OnLoginClick() {
    // A missing input field counts as empty text, so it ends in the same error tip as a blank one,
    // and no login starts.
    const std::string name = inputName ? inputName->text() : "";
    const std::string password = inputPassword ? inputPassword->text() : "";
    if (name.empty() || password.empty()) {
        m_tip->ShowTip(AccountTexts().account_error);
        return;
    }
    DataManager& data = DataManager::instance();
    // Login is given callbacks only, so the name and password must be in DataManager before it is
    // called.
    data.SetUserName(name);
    data.SetPassword(password);
    data.Login(engine::Bind(this,
                            [this] {
                                // Raising the mask here is what blocks a second tap; the failure
                                // callback and the last one both lower it again.
                                if (objMask)
                                    objMask->SetActive(true);
                                m_tip->ShowTip(AccountTexts().loading);
                            }),
               engine::Bind(this,
                            [this](const std::string& message) {
                                if (objMask)
                                    objMask->SetActive(false);
                                m_tip->ShowTip(message);
                            }),
               engine::Bind(this,
                            [this] {
                                m_tip->HideTip();
                                // From here on the callback leaves the panel's own members alone
                                // and talks only to the bar, which may be absent.
                                GameObject::Destroy(gameObject());
                                if (auto* bar = PimMainUI::Instance())
                                    bar->LoginSuccess();
                            }),
               engine::Bind(this, [this] {
                   // Lowers the mask without setting a message of its own.
                   if (objMask)
                       objMask->SetActive(false);
               }));
}

void LoginPanel::OnBackClick() {
    // Closes the panel without telling the account bar or touching the stored name.
    GameObject::Destroy(gameObject());
}

}  // namespace cardmath
