#include "courses/CourseCountNumController.h"

#include "content/MyDataManager.h"
#include "courses/CountNumRules.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/TopicCounter.h"
#include "courses/problems/ThingsQuestion.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/ObjectsCollectingBox.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UiBuilder.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

constexpr float kEnterBoxInterval = 0.1f;
constexpr float kGenerateSeconds = 1.0f;

}  // namespace

void CourseCountNumController::Awake() {
    s_instance = this;
    supportCardType = 1;
    maxSupportObjectCount = -1;
}

void CourseCountNumController::OnDestroy() {
    if (s_instance == this)
        s_instance.reset();
}

void CourseCountNumController::ApplyLayout(bool isShuPing) {
    // The asked thing hangs from the top edge, above the first row of things, small enough
    // that the score marks, which grow with each answer, keep clear of it: upright beside the
    // wrong answers' mark, next to the counter in the corner; lying between the two marks.
    if (thingsQuestion) {
        engine::Vec2 at = isShuPing ? engine::Vec2{196, 502} : engine::Vec2{0, 376};
        if (questionX)
            at.x = *questionX;
        engine::UiBuilder::MoveTo(thingsQuestion->gameObject(), at, isShuPing ? 0.4545f : 0.3636f);
    }
    if (topicCounter)
        engine::UiBuilder::MoveTo(topicCounter->gameObject(),
                                  isShuPing ? engine::Vec2{-70, -70} : engine::Vec2{-70, -60},
                                  isShuPing ? 1.0f : 0.8f);
}

void CourseCountNumController::Start() {
    ApplyLayout(GameInfoSet::isShuPing);
    if (ObjectDetector* detector = ObjectDetector::Instance())
        detector->isComNumbers = 1;
    LevelCourseController::Start();
}

std::optional<LevelCourseController::LevelData> CourseCountNumController::CurrentLevel() {
    const auto& levels = MyDataManager::instance().countLevelData;
    const int32_t index = GameController::instance().curLevelIndex;
    if (index < 0 || static_cast<size_t>(index) >= levels.size())
        return std::nullopt;
    levelInfo = levels[static_cast<size_t>(index)];
    // Drawn once per attempt, so a time-out's divisor does not change with a second look.
    m_randomCounts.clear();
    for (const auto& item : levelInfo.items)
        m_randomCounts.push_back(item.isRandom ? item.GetRandomThingCount() : 0);
    return LevelData::Of(CourseType::CountNum, index, levelInfo);
}

void CourseCountNumController::PresentItem(int32_t index) {
    if (arrayObjectsGenerator2) {
        arrayObjectsGenerator2->ClearShowingObject();
        if (arrayObjectsGenerator2->objectsCollectingBox)
            arrayObjectsGenerator2->objectsCollectingBox->CloseBox();
    }
    subItemIDs.clear();
    subItemCounts.clear();
    m_frontJudged = false;
    // Answers are taken once the first kind is asked, not while the things pop up: a count
    // laid early would be judged before its question and again after it.
    cycle.isDetected = false;
    if (detectedShow) {
        detectedShow->ClearShowingCardObjects();
        detectedShow->SetCenterText("");
    }
    itemInfo = levelInfo.items[static_cast<size_t>(index)];
    ShowBackground(itemInfo.backgroundID);
    LayoutBackground();
    BuildSubItems();
    if (itemInfo.isThingsOnBackground || !arrayObjectsGenerator2) {
        StartNewSubItem();
        return;
    }
    arrayObjectsGenerator2->Generate(subItemCounts, MyDataManager::thingsPath, subItemIDs, true,
                                     GameInfoSet::isShuPing ? 5 : 8, kGenerateSeconds,
                                     engine::Bind(this, [this] { StartNewSubItem(); }));
}

void CourseCountNumController::LayoutBackground() {
    // A picture with painted things is shown whole, never stretched to the screen's shape.
    if (backgroundImage)
        backgroundImage->set_preserveAspect(itemInfo.isThingsOnBackground);
}

void CourseCountNumController::BuildSubItems() {
    std::vector<CountNumRules::SubItem> subItems;
    if (itemInfo.isRandom) {
        std::vector<std::string> ids;
        for (const auto& thing : MyDataManager::instance().GetRandomThingID(
                 itemInfo.thingsGroupID, CountNumRules::kRandomKinds))
            ids.push_back(thing.objectID);
        std::array<int32_t, CountNumRules::kRandomKinds> weights{};
        for (int32_t& w : weights)
            w = engine::Random::Range(3, 8);
        const int32_t total = engine::Random::Range(3, 21);
        subItems = CountNumRules::RandomSubItems(ids, total, weights);
    } else {
        subItems = CountNumRules::FixedSubItems(itemInfo);
    }
    for (const auto& sub : subItems) {
        subItemIDs.push_back(sub.thingID);
        subItemCounts.push_back(sub.count);
    }
}

void CourseCountNumController::StartNewSubItem() {
    if (isLevelCompleted())
        return;
    m_frontJudged = false;
    if (subItemIDs.empty()) {
        LevelCourseController::NextItem();
        return;
    }
    session.StartItem(engine::Time::timeAsDouble(), true);
    const std::string& thing = subItemIDs.front();
    if (thingsQuestion) {
        thingsQuestion->SetQuestionAudios(
            CountNumRules::QuestionAudios(MyDataManager::instance().GetThingAudio(thing)));
        thingsQuestion->ShowThing(thing);
    }
    ReadyForAnswer();
    if (detectedShow) {
        detectedShow->ClearShowingCardObjects();
        detectedShow->SetCenterText("");
    }
}

void CourseCountNumController::ShowQuestion(bool show) {
    if (thingsQuestion)
        thingsQuestion->gameObject()->SetActive(show);
}

void CourseCountNumController::ReadCards(const std::vector<TargetValue>& supports) {
    if (detectedShow)
        detectedShow->ShowDetectedCard(supports, nullptr, "");
    if (supports.empty()) {
        ShowQuestion(true);
        return;
    }
    detectedValue = CountNumRules::Sum(supports);
    WaitForAnswer(std::to_string(detectedValue));
    ShowQuestion(false);
}

LevelCourseController::Verdict CourseCountNumController::JudgeAnswer() {
    Verdict verdict;
    const int32_t expected = subItemCounts.empty() ? 0 : subItemCounts.front();
    verdict.right = !subItemCounts.empty() && detectedValue == expected;
    verdict.studentAnswer = std::to_string(detectedValue);
    verdict.correctAnswer = std::to_string(expected);
    // A wrong count in a timed level is tried again; any other answer is final.
    m_frontJudged = verdict.right || !session.level().isLimitTime;
    return verdict;
}

void CourseCountNumController::OnJudged(bool right) {
    if (right) {
        // The counted things fly into the box, unless they are painted.
        if (itemInfo.isThingsOnBackground || !arrayObjectsGenerator2 || subItemIDs.empty())
            return;
        if (arrayObjectsGenerator2->objectsCollectingBox)
            arrayObjectsGenerator2->objectsCollectingBox->OpenBox();
        arrayObjectsGenerator2->EnterBox(subItemIDs.front(), kEnterBoxInterval);
    } else if (thingsQuestion && !subItemCounts.empty()) {
        thingsQuestion->ShowRightAnswer(subItemCounts.front());
    }
}

void CourseCountNumController::FeedbackOver(bool) {
    After(FeedbackPauseSeconds(), [this] {
        if (isLevelCompleted())
            return;
        ShowQuestion(false);
        SetNeedClearTable();
    });
}

void CourseCountNumController::OnLevelFrozen() {
    ShowQuestion(false);
}

void CourseCountNumController::NextItem() {
    // The pad is clear: the next sub-question, or the next item when none is left.
    if (!subItemIDs.empty() && (!session.level().isLimitTime || session.curItemResult)) {
        subItemIDs.erase(subItemIDs.begin());
        subItemCounts.erase(subItemCounts.begin());
    }
    StartNewSubItem();
}

int32_t CourseCountNumController::PassDivisor() const {
    const auto& game = GameController::instance();
    int32_t divisor = game.curRightScore() + game.curErrorScore();
    // The sub-questions still listed, less one already judged and counted.
    divisor += static_cast<int32_t>(subItemCounts.size()) - (m_frontJudged ? 1 : 0);
    for (size_t i = static_cast<size_t>(session.curItemIndex) + 1; i < levelInfo.items.size(); ++i)
        divisor += CountNumRules::UnplayedQuestions(
            levelInfo.items[i], i < m_randomCounts.size() ? m_randomCounts[i] : 0);
    return divisor;
}

std::vector<CourseController::TargetValue> CourseCountNumController::ExpectedAnswer() const {
    if (subItemCounts.empty())
        return {};
    const int32_t count = subItemCounts.front();
    return {{TargetObject::TargetObjectType::Number, count, std::to_string(count)}};
}

}  // namespace cardmath
