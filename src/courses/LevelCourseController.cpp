/*
 * Runs a level from its table row to its result. StartNewLevel sets up the session and the
 * counter; each question then passes through StartNewItem, PresentItem, WaitForAnswer,
 * WaitingDetectedCompleted and ItemCompleted, and NextItem moves on until CompletedLevel closes
 * the attempt. The session holds the clocks and the outcome, the answer cycle governs when cards
 * are taken, and the course's overrides supply questions and verdicts. StartNewItem,
 * WaitingDetectedCompleted and ItemCompleted return at once when cycle.isLevelCompleted is set, so
 * a late callback cannot revive an ended level.
 */
#include "courses/LevelCourseController.h"

#include "courses/AudioSimpleCountroller.h"
#include "courses/BackBtnAction.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/TopicCounter.h"
#include "courses/visuals/ResultCartoonController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

void LevelCourseController::Start() {
    StartNewLevel();
}

void LevelCourseController::ShowLevelNotice(const std::string& text) {
    if (!levelNotice)
        return;
    levelNotice->SetActive(true);
    if (auto* label = levelNotice->GetComponentInChildren<engine::Text>())
        label->set_text(text);
}

void LevelCourseController::StartNewLevel() {
    const std::optional<LevelData> data = CurrentLevel();
    // A level without items is treated as broken as well: at index 0 of 0 it would count as
    // finished before the first question.
    if (!data || data->level.itemCount <= 0) {
        // A missing or broken level table: say so and keep the screen leavable.
        engine::Log::Error("Level ", GameController::instance().curLevelIndex + 1,
                           " of this course cannot be loaded");
        cycle.Freeze();
        ShowLevelNotice("이 단계를 열 수 없어요. 뒤로 가기를 눌러 주세요.");
        return;
    }
    StartWithClearPad();
    supportCardType = data->cardType;
    if (detectedShow)
        detectedShow->isReadDetectedCard = data->isReadReconResult;
    // The session must hold the new level before the next line, which works out the limit from it.
    // This also zeroes the question index that StartNewItem reads.
    session.StartNewLevel(data->level, engine::Time::timeAsDouble());
    const int32_t limit = session.TimeLimitSeconds();
    if (topicCounter) {
        if (data->level.isLimitTime)
            topicCounter->SetProperty(
                true, limit, engine::Callback<void()>(engine::Bind(this, [this] { TimeOver(); })));
        else
            topicCounter->SetProperty(false, data->level.itemCount, nullptr);
    }
    if (showMarks)
        showMarks(data->level.isLimitTime);
    StartNewItem();
}

void LevelCourseController::StartNewItem() {
    if (cycle.isLevelCompleted)
        return;
    // NextItem has already raised the index, so a level of 5 arrives here with index 5. A course
    // whose EndsAfterLastItem returns false ends its level this way.
    if (session.IsPastLastItem()) {
        CompletedLevel();
        return;
    }
    if (topicCounter && !session.level().isLimitTime)
        topicCounter->SetRemainCount(session.RemainCount());
    // The item clock starts before PresentItem, so the recorded answer time includes the
    // presentation.
    session.StartItem(engine::Time::timeAsDouble(), IsNewQuestion(session.curItemIndex));
    PresentItem(session.curItemIndex);
}

void LevelCourseController::WaitForAnswer(const std::string& centerText) {
    if (detectedShow)
        detectedShow->StartWaiting(centerText,
                                   engine::Bind(this, [this] { WaitingDetectedCompleted(); }));
}

void LevelCourseController::WaitingDetectedCompleted() {
    if (cycle.isLevelCompleted)
        return;
    cycle.TakeAnswer();
    const Verdict verdict = JudgeAnswer();
    // An answer that is not judged bypasses session.Judge, so scores, record and index stay as
    // they are.
    if (!verdict.judged) {
        SetNeedClearTable();
        return;
    }
    const auto judgement =
        session.Judge(verdict.right, verdict.studentAnswer, verdict.correctAnswer,
                      engine::Time::timeAsDouble(), RecordRule());
    // Comes from a wrong answer in a timed level; it skips OnJudged and the cartoon.
    if (judgement == LevelSession::Judgement::TryAgain) {
        cycle.GoAheadDirectly();
        return;
    }
    const bool right = judgement == LevelSession::Judgement::RightFeedback;
    OnJudged(right);
    // The cartoon calls ItemCompleted when it is over. Without a cartoon it has to be called here,
    // or the level would stop at this question.
    if (resultCartoon)
        resultCartoon->PalyCartoonAnimation(right, engine::Bind(this, [this] { ItemCompleted(); }));
    else
        ItemCompleted();
}

void LevelCourseController::ItemCompleted() {
    if (cycle.isLevelCompleted)
        return;
    if (session.IsLastItem() && EndsAfterLastItem(session.curItemResult)) {
        CompletedLevel();
        return;
    }
    FeedbackOver(session.curItemResult);
}

void LevelCourseController::FeedbackOver(bool /*right*/) {
    After(FeedbackPauseSeconds(), [this] { SetNeedClearTable(); });
}

void LevelCourseController::SetNeedClearTable() {
    cycle.SetNeedClearTable();
}

void LevelCourseController::NextItem() {
    ++session.curItemIndex;
    StartNewItem();
}

void LevelCourseController::CompletedLevel() {
    // The countdown and the last answer can both lead here; the session's flag lets the first one
    // through and turns the other away.
    if (session.isLevelCompleted)
        return;
    cycle.Freeze();
    // Drops pauses still pending, such as the one from FeedbackOver, which would otherwise ask for
    // a clear pad after the end.
    CancelAllAfters();
    if (narrator)
        narrator->Stop();
    if (topicCounter) {
        topicCounter->StopAutoCountDown();
        topicCounter->SetRemainCount(0);
    }
    if (resultCartoon)
        resultCartoon->StopCartoon();
    if (detectedShow) {
        detectedShow->StopWaitingResult();
        detectedShow->ClearShowingCardObjects();
        if (detectedShow->radiuProgressBar)
            detectedShow->radiuProgressBar->SetActive(false);
    }
    ShowClearTablePrompt(false);
    OnLevelFrozen();
    const auto outcome =
        session.CompletedLevel(PassDivisor(), engine::Time::timeAsDouble(), HasPassingCriteria());
    if (!outcome)
        return;
    // The record's level number is 1-based: levelIndex 0 is sent as 1. Test mode still shows the
    // result but submits nothing.
    if (submitRecord && !GameInfoSet::isTestMode)
        submitRecord(session.todayClass().ToJson(), session.level().levelIndex + 1, nullptr);
    if (showResult)
        showResult(outcome->passed, outcome->stars,
                   engine::Bind(this, [this] { NextLevelBtnAction(); }),
                   engine::Bind(this, [this] { ReplayBtnAction(); }));
}

bool LevelCourseController::SubmitFailedAttempt(engine::Callback<void()> done) {
    // curItemResult holds the last judged answer, so leaving after a right one submits nothing.
    if (!submitRecord || session.isLevelCompleted || session.curItemResult ||
        session.todayClass().items().empty() || !GameInfoSet::isLoginSuccess)
        return false;
    auto& game = GameController::instance();
    if (!session.todayClass().NormalJiLu("0", engine::Time::timeAsDouble() - session.levelStartTime,
                                         session.levelStartTimeStr, game.curRightScore(),
                                         PassDivisor(), HasPassingCriteria()))
        return false;
    submitRecord(session.todayClass().ToJson(), session.level().levelIndex + 1, std::move(done));
    return true;
}

void LevelCourseController::TimeOver() {
    CompletedLevel();
}

void LevelCourseController::NextLevelBtnAction() {
    if (backBtnAction)
        backBtnAction->LoadLastScene();
}

void LevelCourseController::ReplayBtnAction() {
    StartNewLevel();
}

}  // namespace cardmath
