/*
 * Turns a click or the Escape key into a single departure from the scene. Clicked runs the
 * optional beforeLeave step with a timer beside it, and whichever answers first gets through
 * Continue, which plays the click and loads the target scene. m_leaving turns away further clicks,
 * m_continued the later of the two answers.
 */
#include "courses/BackBtnAction.h"

#include "courses/ButtonSoundController.h"
#include "courses/GameController.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

void BackBtnAction::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Clicked();
}

void BackBtnAction::Clicked() {
    engine::Log::Info("游戏按钮backbtnClick");
    if (m_leaving)
        return;
    m_leaving = true;
    m_continued = false;
    if (beforeLeave) {
        // The step may never answer (no network, no login): leave after the limit anyway.
        After(kPendingLimitSeconds, [this] {
            engine::Log::Warning("Back: the pending step did not finish; leaving anyway");
            Continue();
        });
        // The timer is already set here, since a step that answers at once runs Continue, whose
        // CancelAllAfters must find it.
        beforeLeave(engine::Bind(this, [this] { Continue(); }));
        return;
    }
    Continue();
}

void BackBtnAction::Continue() {
    if (m_continued)
        return;
    m_continued = true;
    CancelAllAfters();
    if (auto* sound = ButtonSoundController::instance())
        sound->PlayButtonSound();
    LoadLastScene();
}

int BackBtnAction::TargetBuildIndex() {
    const CourseType course = GameController::instance().curCourseType;
    const bool toMenu = GameInfoSet::isEnterFromHomework || course == CourseType::NumRecog ||
                        course == CourseType::Time;
    // From build index 3, homework goes to 1 and a level course to 2; a negative result makes
    // LoadLastScene quit.
    return engine::SceneManager::GetActiveScene().buildIndex + (toMenu ? -2 : -1);
}

void BackBtnAction::LoadLastScene() {
    const int target = TargetBuildIndex();
    if (target < 0 || !engine::SceneManager::FindBuilder(target)) {
        engine::Log::Info("Back: no screen before this one; closing the app");
        engine::Application::Quit();
        return;
    }
    engine::SceneManager::LoadScene(target);
}

}  // namespace cardmath
