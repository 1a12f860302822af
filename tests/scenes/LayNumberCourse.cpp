/*
 * Turns a test's lists of numbers into a playable level course. Factory wires the course to the
 * scene and keeps the scene's object generator, and CurrentLevel describes the chosen list to the
 * base class. For each question PresentItem sets the count and shows that many things, ReadCards
 * starts the wait on a laid card, and JudgeAnswer compares the card kept in the cycle with the
 * count.
 */
#include "LayNumberCourse.h"

#include "content/MyDataManager.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "engine/GameObject.h"
#include "scenes/PlayScene.h"

namespace cardmath {

namespace {
// Shared by the whole file and replaced at each Factory call, so it refers to the things of the
// scene wired last.
engine::Ref<ArrayObjectsGenerator2> g_things;
}

CourseController* LayNumberCourse::Factory(engine::GameObject* courses, const PlaySceneObjects& o) {
    auto* course = courses->AddComponent<LayNumberCourse>();
    PlayScene::WireLevelCourse(course, o);
    g_things = o.things;
    return course;
}

std::optional<LevelCourseController::LevelData> LayNumberCourse::CurrentLevel() {
    const int32_t index = GameController::instance().curLevelIndex;
    // The signed check comes before the cast to an unsigned index; with five levels, index 8 gives
    // no level data.
    if (index < 0 || index >= static_cast<int32_t>(levels.size()))
        return std::nullopt;
    const TestLevel& level = levels[static_cast<size_t>(index)];
    LevelData data;
    data.level = {CourseType::CountNum, index, static_cast<int32_t>(level.counts.size()),
                  level.isLimitTime, level.timePerItem};
    data.cardType = 1;
    return data;
}

void LayNumberCourse::PresentItem(int32_t index) {
    // Set before anything is shown, because judging and the expected answer both read it. The
    // level index is used unchecked here and relies on the range test in CurrentLevel.
    m_count = levels[static_cast<size_t>(GameController::instance().curLevelIndex)]
                  .counts[static_cast<size_t>(index)];
    if (detectedShow) {
        detectedShow->ClearShowingCardObjects();
        detectedShow->SetCenterText("?");
    }
    // Without a generator no callback would come, so the question opens for answers at once.
    if (!g_things) {
        ReadyForAnswer();
        return;
    }
    g_things->ClearShowingObject();
    auto thing = MyDataManager::instance().GetRandomThingID(1);
    g_things->Generate({m_count}, MyDataManager::thingsPath,
                       {thing.empty() ? "w001" : thing.front().objectID}, false, 5, 0.3f,
                       engine::Bind(this, [this] { ReadyForAnswer(); }));
}

void LayNumberCourse::ReadCards(const std::vector<TargetValue>& supports) {
    const std::string text = supports.empty() ? "" : supports.front().str;
    if (detectedShow)
        detectedShow->ShowDetectedCard(supports, nullptr, text);
    // An empty pad still updates the display but starts no wait.
    if (!supports.empty())
        WaitForAnswer(text);
}

LevelCourseController::Verdict LayNumberCourse::JudgeAnswer() {
    const auto& cards = cycle.lastDetectedResult;
    Verdict verdict;
    verdict.studentAnswer = cards.empty() ? "" : cards.front().str;
    verdict.correctAnswer = std::to_string(m_count);
    // Only the first card counts. An empty reading is wrong, and the test for it must come before
    // the card is read.
    verdict.right = !cards.empty() && cards.front().value == m_count;
    return verdict;
}

std::vector<CourseController::TargetValue> LayNumberCourse::ExpectedAnswer() const {
    return {{TargetObject::TargetObjectType::Number, m_count, std::to_string(m_count)}};
}

}  // namespace cardmath
