/*
 * Taps or presses back in a small play scene and checks which scene is active afterwards, or that
 * the app was asked to quit. The fixture registers the menu, the map and a play scene whose
 * builder puts the component on a button and hands a reference to it back to the fixture. A test
 * opens that scene for a course, may install a pending step on the component, triggers back and
 * steps the harness before reading the scene name. Scenes, quit request and settings are global,
 * so SetUp resets them.
 */
#include "courses/BackBtnAction.h"
#include "courses/GameController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "harness/Harness.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;
using engine::SceneManager;

// Scenes 1 (menu), 2 (level map) and 3 (a play screen with its back button).
struct BackTest : ::testing::Test {
    harness::Harness h;
    engine::Ref<BackBtnAction> back;

    void SetUp() override {
        GameInfoSet::ResetToDefaults();
        engine::Application::ClearQuitRequest();
        SceneManager::ClearScenes();
        SceneManager::AddScene(1, "MainMenu", [] { GameObject::Create("Menu"); });
        SceneManager::AddScene(2, "LevelMap", [] { GameObject::Create("Map"); });
        // The builder captures the fixture itself, so the scene list has to be emptied before the
        // fixture dies; TearDown does so.
        SceneManager::AddScene(3, "PlayScene", [this] { BuildPlay(); });
    }
    void TearDown() override {
        SceneManager::ClearScenes();
        engine::Application::ClearQuitRequest();
    }
    void BuildPlay() {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* btn = GameObject::CreateUI("BtnBack", canvas);
        btn->rectTransform()->set_sizeDelta({100, 100});
        btn->AddComponent<engine::Image>();
        auto* button = btn->AddComponent<engine::Button>();
        // Set again on each build, so it refers to the button of the latest load; use it only
        // after Open.
        back = btn->AddComponent<BackBtnAction>();
        button->onClick().AddListener(btn, [a = back] { a->Clicked(); });
    }
    void Open(CourseType course) {
        GameController::instance().SetCurrentCourseType(course);
        SceneManager::LoadScene(3);
        h.Step();
        h.Step();
    }
    std::string Active() { return SceneManager::GetActiveScene().name; }
};

TEST_F(BackTest, FreeCoursesAndHomeworkGoToTheMenuLevelsToTheMap) {
    struct Case {
        CourseType course;
        bool homework;
        const char* target;
    };
    for (const Case& c :
         {Case{CourseType::NumRecog, false, "MainMenu"}, Case{CourseType::Time, false, "MainMenu"},
          Case{CourseType::CountNum, false, "LevelMap"},
          Case{CourseType::PlusSub, true, "MainMenu"}}) {
        // The last row leaves the flag true; SetUp calls ResetToDefaults before the next test
        // opens a scene.
        GameInfoSet::isEnterFromHomework = c.homework;
        Open(c.course);
        ASSERT_EQ(Active(), "PlayScene");
        ASSERT_TRUE(h.Tap("/Canvas/BtnBack"));
        h.Step();
        EXPECT_EQ(Active(), c.target) << static_cast<int>(c.course);
    }
}

TEST_F(BackTest, ThePressedBackKeyLeavesToo) {
    Open(CourseType::NumRecog);
    h.PressBack();
    h.Step();
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(BackTest, APendingStepThatNeverAnswersDelaysLeavingByItsBoundOnly) {
    Open(CourseType::PlusSub);
    int asked = 0;
    // The step drops the completion it is given, so nothing but the time bound can end the wait.
    back->beforeLeave = engine::Bind(back.get(), [&](engine::Callback<void()>) { ++asked; });
    ASSERT_TRUE(h.Tap("/Canvas/BtnBack"));
    ASSERT_TRUE(h.Tap("/Canvas/BtnBack"));  // a second press does not ask again
    EXPECT_EQ(asked, 1);
    // Brackets the bound: half a second before it the play scene is still active, half a second
    // after it the map is.
    h.RunFor(BackBtnAction::kPendingLimitSeconds - 0.5);
    EXPECT_EQ(Active(), "PlayScene");
    h.RunFor(1.0);
    EXPECT_EQ(Active(), "LevelMap");
}

TEST_F(BackTest, APendingStepThatAnswersLeavesAtOnceAndOnce) {
    Open(CourseType::PlusSub);
    // Kept outside the step so the test can choose when to answer, and can answer twice.
    engine::Callback<void()> finish;
    back->beforeLeave =
        engine::Bind(back.get(), [&](engine::Callback<void()> done) { finish = done; });
    ASSERT_TRUE(h.Tap("/Canvas/BtnBack"));
    h.RunFor(0.5);
    EXPECT_EQ(Active(), "PlayScene");
    finish();
    finish();
    h.Step();
    EXPECT_EQ(Active(), "LevelMap");
}

TEST_F(BackTest, WithNoScreenBeforeThePlaySceneBackEndsTheApp) {
    // With the menu and the map unregistered there is no scene to return to, so back has to
    // request a quit instead.
    SceneManager::ClearScenes();
    SceneManager::AddScene(3, "PlayScene", [this] { BuildPlay(); });
    Open(CourseType::NumRecog);
    ASSERT_TRUE(h.Tap("/Canvas/BtnBack"));
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
}  // namespace cardmath
