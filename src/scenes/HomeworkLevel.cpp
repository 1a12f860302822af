/*
 * Turns a homework entry into a running level. CourseOf maps the subject id to a course and the
 * length of its table, Play checks the level against that length, stores course and level in
 * GameController and then loads the play scene. Install hands Play to the homework list as a
 * callback, so it has to run before a start button can reach it.
 */
#include "scenes/HomeworkLevel.h"

#include "account/PimTableHomeworkUI.h"
#include "content/MyDataManager.h"
#include "courses/GameController.h"
#include "engine/SceneManager.h"
#include "scenes/AppScenes.h"
#include "scenes/NavigationParts.h"

#include <optional>

namespace cardmath {

namespace {

struct Course {
    CourseType type;
    std::size_t levels;
};

std::optional<Course> CourseOf(std::int32_t subjectId) {
    const MyDataManager& data = MyDataManager::instance();
    switch (subjectId) {
        case 37:
            return Course{CourseType::CountNum, data.countLevelData.size()};
        case 38:
            return Course{CourseType::PlusSub, data.plusSubLevelData.size()};
        case 39:
            return Course{CourseType::MulDiv, data.mulDivLevelData.size()};
        case 40:
            return Course{CourseType::Interest, data.instractLevelData.size()};
        default:
            return std::nullopt;
    }
}

}  // namespace

bool HomeworkLevel::Play(std::int32_t subjectId, std::int32_t levelIndex) {
    const auto course = CourseOf(subjectId);
    // All checks come before the first write, which keeps a refused call free of side effects. The
    // index is 0-based: with 20 levels, 19 plays and 20 is refused. The negative test must precede
    // the cast, which would turn -1 into a huge number.
    if (!course || levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= course->levels)
        return false;
    auto& game = GameController::instance();
    game.SetCurrentCourseType(course->type);
    game.curLevelIndex = levelIndex;
    if (auto* overlay = PimLoadNextScene::Instance())
        overlay->LoadNextScene(AppScenes::kPlay);
    else
        engine::SceneManager::LoadSceneAsync(AppScenes::kPlay);
    return true;
}

void HomeworkLevel::Install() {
    ListItemReportHomework::playLevel = [](std::int32_t subjectId, std::int32_t levelIndex) {
        return Play(subjectId, levelIndex);
    };
}

}  // namespace cardmath
