/*
 * Builds a small canvas scene around the account bar, with the framework's engine object created
 * outside the canvas.
 */
#include "MenuBar.h"

#include "account/PimMainUI.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "framework/ZebEngine.h"
#include "framework/ZebUIManager.h"

namespace cardmath::account::test {

using engine::GameObject;

GameObject* BuildMenuBar() {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* root = GameObject::CreateUI("MainUI", canvas);
    root->rectTransform()->Stretch();
    GameObject* bar = GameObject::CreateUI("AccountBar", root);
    // Anchor and pivot are both the top right corner, so the offset of -16 leaves a 16-unit margin
    // and the 420 by 90 bar extends left and down from there.
    bar->rectTransform()->SetAnchors({1, 1}, {1, 1});
    bar->rectTransform()->set_pivot({1, 1});
    bar->rectTransform()->set_anchoredPosition({-16, -16});
    bar->rectTransform()->set_size({420, 90});
    PimMainUI::Build(bar);
    ZebUIManager::CreateLayers(canvas);
    GameObject::Create("ZebEngine")->AddComponent<ZebEngine>();
    return bar;
}

}  // namespace cardmath::account::test
