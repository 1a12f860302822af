/*
 * Builds and runs a modal question box with a tip and two buttons. Build creates the objects and
 * wires the buttons; SetContent stores the texts and the two actions, and Fill copies the texts to
 * the screen. SetContent may come before or after Start, since both call Fill. A click destroys
 * the dialog and then runs the matching action.
 */
#include "account/OruAlertDialog.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace cardmath {

using engine::GameObject;
using engine::UiBuilder;

GameObject* OruAlertDialog::Build(GameObject* parent, bool portrait) {
    GameObject* root = UiBuilder::Child(portrait ? "AlertDialog" : "AlertDialogL", parent);
    // Covers the screen so nothing behind it takes a tap while it asks.
    root->rectTransform()->set_size({4000, 4000});
    UiBuilder::AddImage(root, engine::Color{0, 0, 0, 0.35f});
    GameObject* box = UiBuilder::Child("Box", root);
    // The landscape box is the tighter fit: the 460 wide tip leaves 10 on each side of its 480.
    box->rectTransform()->set_size(portrait ? engine::Vec2{520, 300} : engine::Vec2{480, 260});
    UiBuilder::AddImage(box, engine::Color::white());
    auto* dialog = root->AddComponent<OruAlertDialog>();
    GameObject* tip = UiBuilder::Child("TextTip", box);
    tip->rectTransform()->set_size({460, 120});
    tip->rectTransform()->set_anchoredPosition({0, 50});
    dialog->textTip = UiBuilder::AddText(tip, "", 34);
    // Both buttons are 190 wide and centred at -110 and 110, so they span -205 to -15 and 15 to
    // 205, with a gap of 30.
    auto button = [&](const char* name, float x, engine::Color color) {
        GameObject* object = UiBuilder::Child(name, box);
        object->rectTransform()->set_size({190, 76});
        object->rectTransform()->set_anchoredPosition({x, -80});
        auto* b = UiBuilder::AddButton(object, "");
        object->GetComponent<engine::Image>()->set_color(color);
        object->Find("Text")->GetComponent<engine::Text>()->set_fontSize(30);
        return b;
    };
    auto* cancel = button("BtnCancel", -110, engine::Color::FromBytes(225, 225, 225));
    auto* ok = button("BtnOK", 110, engine::Color::FromBytes(255, 214, 120));
    // The labels are created blank; these references let Fill set them later.
    dialog->textCancel = cancel->gameObject()->Find("Text")->GetComponent<engine::Text>();
    dialog->textOK = ok->gameObject()->Find("Text")->GetComponent<engine::Text>();
    cancel->onClick().AddListener(dialog, [dialog] { dialog->OnCancelClick(); });
    ok->onClick().AddListener(dialog, [dialog] { dialog->OnOKClick(); });
    return root;
}

void OruAlertDialog::SetContent(const std::string& tip, const std::string& cencel,
                                const std::string& ok, Action aCancel, Action aOK) {
    strTip = tip;
    strCancel = cencel;
    strOK = ok;
    acCancel = std::move(aCancel);
    acOK = std::move(aOK);
    // A dialog reused after its start shows the new texts at once.
    Fill();
}

void OruAlertDialog::Start() {
    // Also picks up strings written straight into the public fields before the start.
    Fill();
}

void OruAlertDialog::Fill() {
    // A text reference that is not set is skipped, so the others are still filled.
    if (textTip)
        textTip->set_text(strTip);
    if (textCancel)
        textCancel->set_text(strCancel);
    if (textOK)
        textOK->set_text(strOK);
}

void OruAlertDialog::OnCancelClick() {
    // The action is copied to a local first, because acCancel belongs to the dialog being
    // destroyed. The call then no longer depends on the member.
    const Action action = acCancel;
    engine::GameObject::Destroy(gameObject());
    action();
}

void OruAlertDialog::OnOKClick() {
    // Same order as for cancel: copy, destroy, run. The action therefore starts with this dialog
    // already given up and may put up another.
    const Action action = acOK;
    engine::GameObject::Destroy(gameObject());
    action();
}

}  // namespace cardmath
