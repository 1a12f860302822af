/*
 * Builds the help screen and switches it between two pages, the instructions and a note about
 * evaluation. Build creates the objects under an inactive root, fills in the component's fields
 * and then activates the root. From then on the toggle chooses the page through UserBtnPressed,
 * and the back button and the Escape key both leave through BtnBackClick.
 */
#include "scenes/HelpScene.h"

#include "courses/ButtonSoundController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "scenes/AppScenes.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// Shows the same page as the toggle's starting state, which Build sets without notifying anyone.
void HelpButtonsToggle::Awake() {
    if (userHelp)
        userHelp->SetActive(true);
    if (evalution)
        evalution->SetActive(false);
}

void HelpButtonsToggle::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        BtnBackClick();
}

void HelpButtonsToggle::UserBtnPressed() {
    // A missing toggle counts as off, which shows the evaluation page.
    const bool on = userToggle && userToggle->isOn();
    if (userHelp)
        userHelp->SetActive(on);
    if (evalution)
        evalution->SetActive(!on);
}

void HelpButtonsToggle::BtnBackClick() {
    // The sound is optional: without a controller the main menu is loaded all the same.
    if (auto* sound = ButtonSoundController::instance())
        sound->PlayButtonSound();
    engine::SceneManager::LoadScene(AppScenes::kMainMenu);
}

void HelpButtonsToggle::Build() {
    const bool portrait = GameInfoSet::isShuPing;
    ui::MakeCamera();
    GameObject* canvas = ui::MakeCanvas("UICanvas", portrait);
    ui::Paint(ui::Fill("Bg", canvas), Color::FromBytes(205, 230, 250));
    GameObject* root = ui::Fill(portrait ? "Content" : "Content-hp", canvas);
    // Awake relies on userHelp and evalution. On an active root it would run as soon as the
    // component is added, find both empty and leave the two pages visible on top of each other.
    root->SetActive(false);  // wakes once built
    auto* help = root->AddComponent<HelpButtonsToggle>();

    GameObject* page = ui::Centred(portrait ? "Help" : "Help-hp", root, {0, -40},
                                   portrait ? engine::Vec2{680, 760} : engine::Vec2{900, 560});
    ui::Paint(page, Color::FromBytes(255, 250, 235), "panel");
    GameObject* text = ui::Centred("Text", page, {0, 0},
                                   portrait ? engine::Vec2{600, 680} : engine::Vec2{820, 480});
    ui::Label(text,
              "어떻게 하나요?\n\n1. 태블릿 앞 하얀 패드에 카드를 놓아요.\n2. 화면의 동그라미가 "
              "다 차면\n   카드를 읽어요.\n3. 맞으면 별을 받아요!\n4. 다음 문제 전에 카드를 "
              "모두 치워요.\n\n카드가 없으면 화면의 '카드 책상'에서\n카드를 끌어다 놓아도 돼요.",
              portrait ? 30 : 28, TextAnchor::UpperLeft);
    help->userHelp = page;

    GameObject* evaluation = ui::Centred("Evaluation", root, {0, -40}, {600, 300});
    ui::Paint(evaluation, Color::FromBytes(255, 250, 235), "panel");
    ui::Label(evaluation, "레벨을 끝내면 여기에서\n평가를 볼 수 있어요.", 30);
    help->evalution = evaluation;

    GameObject* toggleObject = ui::Place("User", root, {1, 1}, {-20, -24}, {220, 60});
    ui::Paint(toggleObject, Color::white(), "button");
    ui::Label(toggleObject, "도움말 / 평가", 24);
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    // On stands for the instructions; the value is set before the listener is attached.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged().AddListener(help, [help](bool) { help->UserBtnPressed(); });
    help->userToggle = toggle;

    auto* back = ui::TextButton(portrait ? "Btn_Back" : "Btn_Back-hp", canvas, {0, 0}, {150, 72},
                                "◀ 메뉴", 30, help, [help] { help->BtnBackClick(); });
    // TextButton has placed the button by its own rule, so it is anchored again to the canvas's
    // top-left corner, 20 units in from both edges.
    auto* rt = back->gameObject()->rectTransform();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->set_pivot({0, 1});
    rt->set_anchoredPosition({20, -20});
    // Has to stay last, after the fields that Awake reads have been filled.
    root->SetActive(true);
}

}  // namespace cardmath
