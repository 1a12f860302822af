/*
 * Adds up focused play time and, each time the total passes another whole multiple of the
 * threshold, shows the dialog and sets the time scale to 0. The button handler hides the dialog
 * and sets the scale back to 1. The played time is never reset; the count of prompts already given
 * is what keeps one multiple from prompting twice.
 */
#include "scenes/RestPromptCanvas.h"

#include "courses/ButtonSoundController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;

GameObject* RestPromptCanvas::Create(GameObject* parent) {
    GameObject* root = ui::MakeCanvas("RestPromptCanvas", GameInfoSet::isShuPing);
    if (parent)
        root->SetParent(parent);
    root->GetComponent<engine::Canvas>()->set_sortingOrder(100);
    // Kept inactive while it is built, so the component wakes only after its dialog has been made
    // and assigned.
    root->SetActive(false);
    auto* reminder = root->AddComponent<RestPromptCanvas>();
    GameObject* dialog = ui::Fill("Dlg", root);
    ui::Paint(dialog, Color::FromBytes(20, 30, 60, 150));
    GameObject* bg = ui::Centred("Bg", dialog, {0, 0}, {600, 380});
    ui::Paint(bg, Color::FromBytes(255, 250, 235), "panel");
    GameObject* text = ui::Place("Text", bg, {0.5f, 1}, {0, -40}, {540, 200});
    ui::Label(text, "30분 동안 열심히 했어요!\n잠깐 쉬면서 눈을 쉬게 해 주세요.", 32);
    ui::TextButton(
        "Btn_Back", dialog, {0, -120}, {240, 80}, "알았어요", 32, reminder,
        [reminder] { reminder->BackBtnClicked(); }, Color::FromBytes(190, 235, 190));
    dialog->SetActive(false);
    reminder->dlg = dialog;
    root->SetActive(true);
    return root;
}

// The first instance to start is kept across scene loads; a later one destroys its own object, so
// play time goes on in a single counter.
void RestPromptCanvas::Start() {
    static engine::Ref<RestPromptCanvas> kept;
    if (kept && kept.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    kept = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void RestPromptCanvas::Update() {
    if (!GameInfoSet::isStartJiSuanXiuXiTime || !isAddTime || playThresholdTime <= 0)
        return;
    playedTime += engine::Time::deltaTime();
    // Counts whole thresholds in the total: with 1800 seconds, 1799 gives 0, 1800 gives 1 and 3700
    // gives 2.
    const auto due = static_cast<int32_t>(static_cast<int64_t>(playedTime) /
                                          static_cast<int64_t>(playThresholdTime));
    if (promptedTimes >= due || !dlg)
        return;
    // The screen may have turned since the canvas was made, so canvas and sizes are fitted at each
    // prompt. In landscape the 600 by 380 panel shrinks to about 359 by 227.
    const bool portrait = GameInfoSet::isShuPing;
    ui::FitCanvas(gameObject(), portrait);
    if (GameObject* bg = dlg->Find("Bg")) {
        const float s = portrait ? 1.0f : 0.59757f;
        bg->transform().set_localScale({s, s, 1});
    }
    if (GameObject* back = dlg->Find("Btn_Back")) {
        const float s = portrait ? 1.0f : 0.73f;
        back->transform().set_localScale({s, s, 1});
    }
    dlg->SetActive(true);
    // Takes the whole count rather than adding one, so several thresholds passed at once lead to
    // one prompt.
    promptedTimes = due;
    engine::Time::set_timeScale(0);
}

void RestPromptCanvas::BackBtnClicked() {
    if (auto* sound = ButtonSoundController::instance())
        sound->PlayButtonSound();
    if (dlg)
        dlg->SetActive(false);
    engine::Time::set_timeScale(1);
}

}  // namespace cardmath
