#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace cardmath {

// The help scene: how to lay the cards, and a toggle between the help page and the
// evaluation page. Back (and the back key) returns to the main menu.
class HelpButtonsToggle : public engine::SingleInstance<HelpButtonsToggle> {
public:
    engine::Ref<engine::Toggle> userToggle;
    engine::Ref<engine::GameObject> userHelp;
    engine::Ref<engine::GameObject> evalution;
    void UserBtnPressed();
    void BtnBackClick();

    static void Build();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace cardmath
