/*
 * Builds the main menu and turns a button press into a scene change. Build creates a portrait and
 * a landscape layout with the same buttons, and Awake shows the one that fits
 * GameInfoSet::isShuPing. A press goes through ButtonClicked, which looks up a Row, stores the
 * course and play mode in the shared managers and, after a short delay, loads a scene counted from
 * the active one. ButtonClicked and BtnBackClick share m_leaving, so the first exit chosen is the
 * only one that runs.
 */
#include "scenes/MainMenu.h"

#include "account/PimMainUI.h"
#include "content/MyLevelDataMgr.h"
#include "courses/ButtonSoundController.h"
#include "courses/GameController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "framework/ZebEngine.h"
#include "framework/ZebUIManager.h"
#include "scenes/AppScenes.h"
#include "scenes/NavigationParts.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;
using engine::Log;
using engine::Vec2;

// The step is added to the active build index. From the menu at index 1, button 1 leads to scene 2
// with play mode 37, while button 0 skips one and leads to scene 3 with the play mode unchanged.
// An unknown id falls back to NumRecog with step 1.
MainMenuButtonEvents::Row MainMenuButtonEvents::RowFor(int32_t btnID) {
    switch (btnID) {
        case 0:
            return {CourseType::NumRecog, std::nullopt, 2};
        case 1:
            return {CourseType::CountNum, 37, 1};
        case 2:
            return {CourseType::PlusSub, 38, 1};
        case 3:
            return {CourseType::MulDiv, 39, 1};
        case 4:
            return {CourseType::Time, std::nullopt, 2};
        case kHelpId:
            return {std::nullopt, std::nullopt, 0};
        case 6:
            return {CourseType::Interest, 40, 1};
        default:
            return {CourseType::NumRecog, std::nullopt, 1};
    }
}

// Needs both layouts to exist already, since it finds them by name and keeps the matching one in
// content for ShowBtn. Without mainUIObj the search starts at the component's own object.
void MainMenuButtonEvents::Awake() {
    const bool portrait = GameInfoSet::isShuPing;
    GameObject* root = mainUIObj ? mainUIObj.get() : gameObject();
    GameObject* portraitLayout = root->Find("Content");
    GameObject* landscapeLayout = root->Find("Content-hp");
    if (portraitLayout)
        portraitLayout->SetActive(portrait);
    if (landscapeLayout)
        landscapeLayout->SetActive(!portrait);
    content = portrait ? portraitLayout : landscapeLayout;
    if (bg)
        bg->SetActive(portrait);
    if (bg_hp)
        bg_hp->SetActive(!portrait);
    if (btnBack) {
        const float scale = portrait ? 1.0f : 0.7728415f;
        // Scaling works about the pivot, which Build puts at the top left, so the landscape button
        // shrinks from 130 by 64 to about 100 by 49 and keeps its corner.
        btnBack->transform().set_localScale({scale, scale, 1});
    }
}

void MainMenuButtonEvents::Start() {
    GameController::instance().isFromMainMenuToLevelScene = true;
    ShowBtn();
}

void MainMenuButtonEvents::ShowBtn() {
    // Only the direct children of the chosen layout are switched on; the other layout stays hidden
    // as a whole.
    if (content)
        for (const auto& child : content->children())
            child->SetActive(true);
    if (accountBarPlace)
        accountBarPlace->SetActive(true);
}

void MainMenuButtonEvents::ButtonClicked(int32_t btnID) {
    if (m_leaving)
        return;
    // Set before the delayed load, so further taps during the 0.1 s wait are dropped. The flag is
    // never cleared here: leaving the menu is final for this instance.
    m_leaving = true;
    if (auto* sound = ButtonSoundController::instance())
        sound->PlayButtonSound();
    const Row row = RowFor(btnID);
    // An empty course or play mode leaves the value from an earlier choice in place, as the help
    // button needs.
    if (row.course)
        GameController::instance().SetCurrentCourseType(*row.course);
    if (row.playMode)
        if (auto* mgr = MyLevelDataMgr::Instance())
            mgr->playMode = *row.playMode;
    // LoadNextScene runs later and takes no argument, so the step has to be stored before the
    // delay starts.
    nextIncre = row.step;
    if (row.step == 0)
        After(0.1, [this] { LoadHelpScene(); });
    else
        After(0.1, [this] { LoadNextScene(); });
}

void MainMenuButtonEvents::LoadNextScene() {
    const int target = engine::SceneManager::GetActiveScene().buildIndex + nextIncre;
    // The overlay shows progress when the scene has one; without it the same target loads with no
    // progress display.
    if (auto* overlay = PimLoadNextScene::Instance())
        overlay->LoadNextScene(target);
    else
        engine::SceneManager::LoadSceneAsync(target);
}

void MainMenuButtonEvents::LoadHelpScene() {
    engine::SceneManager::LoadScene(AppScenes::kHelpName);
}

void MainMenuButtonEvents::BtnBackClick() {
    Log::Info("btnBackClick");
    if (m_leaving)
        return;
    m_leaving = true;
    // Both the screen and the flag go back to portrait before the load begins, because scene
    // builders read isShuPing to choose their layout.
    engine::Screen::set_orientation(engine::ScreenOrientation::Portrait);
    GameInfoSet::isShuPing = true;
    if (auto* overlay = PimLoadNextScene::Instance())
        overlay->LoadNextScene(AppScenes::kStart);
    else
        engine::SceneManager::LoadScene(AppScenes::kStart);
}

namespace {

// The id is the argument for RowFor and need not match the button's place in the grid.
struct CourseButton {
    const char* name;
    const char* caption;
    int32_t id;
    Color color;
};

// Table order is grid order, filled row by row. Id 5 is missing because it is kHelpId, whose
// button is placed separately.
constexpr CourseButton kButtons[] = {
    {"Btn_Recognition", "숫자 알기", 0, Color::FromBytes(255, 214, 170)},
    {"Btn_Count", "수 세기", 1, Color::FromBytes(255, 236, 160)},
    {"Btn_Plus", "덧셈 뺄셈", 2, Color::FromBytes(190, 235, 190)},
    {"Btn_Mutiply", "곱셈 나눗셈", 3, Color::FromBytes(185, 220, 250)},
    {"Btn_Instrect", "생활 문제", 6, Color::FromBytes(225, 205, 245)},
    {"Btn_Time", "시계 보기", 4, Color::FromBytes(250, 200, 215)},
};

// Works for either orientation whatever the screen is now, since Build calls it once for each.
void BuildLayout(GameObject* root, MainMenuButtonEvents* menu, bool portrait) {
    GameObject* content = ui::Fill(portrait ? "Content" : "Content-hp", root);
    const int columns = portrait ? 2 : 3;
    const Vec2 size = portrait ? Vec2{300, 180} : Vec2{270, 170};
    const Vec2 gap = portrait ? Vec2{340, 215} : Vec2{300, 200};
    // Portrait rows start below the title (whose box ends 190 units under the top edge).
    const float top = portrait ? 225 : 110;
    for (int i = 0; i < 6; ++i) {
        const CourseButton& b = kButtons[i];
        const int col = i % columns;
        const int row = i / columns;
        // Centres the columns on x = 0: two columns with a gap of 340 stand at -170 and 170, three
        // with 300 at -300, 0 and 300. The division must be in floats, or two columns would sit
        // off centre. Portrait rows fall at y = 225, 10 and -205.
        const Vec2 at{(col - (columns - 1) / 2.0f) * gap.x, top - row * gap.y};
        const int32_t id = b.id;
        ui::TextButton(
            b.name, content, at, size, b.caption, 40, menu, [menu, id] { menu->ButtonClicked(id); },
            b.color);
    }
    // The help button clears the last row: in portrait that row ends at -295 and the button starts
    // at -365, in landscape at -175 and -265.
    const Vec2 helpAt = portrait ? Vec2{0, -400} : Vec2{0, -300};
    ui::TextButton("Btn_Help", content, helpAt, {220, 70}, "? 도움말", 30, menu,
                   [menu] { menu->ButtonClicked(MainMenuButtonEvents::kHelpId); });
}

}  // namespace

void MainMenuScene::Build() {
    const bool portrait = GameInfoSet::isShuPing;
    ui::MakeCamera();
    GameObject* canvas = ui::MakeCanvas("Canvas", portrait);
    GameObject* bg = ui::Fill("Bg", canvas);
    ui::Paint(bg, Color::FromBytes(205, 230, 250));
    GameObject* bgHp = ui::Fill("Bg_hp", canvas);
    ui::Paint(bgHp, Color::FromBytes(205, 230, 250));

    GameObject* root = ui::Fill("MainUI", canvas);
    root->SetActive(false);  // the menu wakes once its layouts exist
    // The account screens attach their bar here, top right.
    GameObject* accountBar = ui::Place("AccountBar", root, {1, 1}, {-16, -16}, {420, 90});
    GameObject* title =
        ui::Place("Title", root, {0.5f, 1}, {0, portrait ? -100.f : -30.f}, {600, 90});
    ui::Label(title, "무엇을 해 볼까요?", portrait ? 52 : 44);
    auto* menu = root->AddComponent<MainMenuButtonEvents>();
    menu->mainUIObj = root;
    menu->bg = bg;
    menu->bg_hp = bgHp;
    menu->accountBarPlace = accountBar;
    BuildLayout(root, menu, true);
    BuildLayout(root, menu, false);
    const Vec2 backAt = portrait ? Vec2{51.20996f, -60.4f} : Vec2{44.7f, -48.5f};
    auto* back = ui::TextButton("Btn_Back", root, {0, 0}, {130, 64}, "◀ 처음", 28, menu,
                                [menu] { menu->BtnBackClick(); });
    auto* backRect = back->gameObject()->rectTransform();
    backRect->SetAnchors({0, 1}, {0, 1});
    backRect->set_pivot({0, 1});
    // The margins come out as about (16, -20) in portrait and (10, -8.5) in landscape, measured
    // from the top left corner.
    backRect->set_anchoredPosition({backAt.x - 35, backAt.y + 40});
    menu->btnBack = back->gameObject();
    root->SetActive(true);

    // The account bar's panels open on the layers, above the menu; the framework's engine
    // (kept for the run) creates them.
    PimMainUI::Build(accountBar);
    ZebUIManager::CreateLayers(canvas);
    // The engine object outlives the menu scene, so it is made only when none exists; coming back
    // to the menu reuses the first one.
    if (!ZebEngine::Instance())
        GameObject::Create("ZebEngine")->AddComponent<ZebEngine>();

    BuildBackKeyToast(canvas);
    BuildLoadingOverlay(canvas);
}

}  // namespace cardmath
