/*
 * Keeps the clocks, counters and end of a level attempt and passes them on to the play record and
 * the progress data. StartNewLevel comes first, StartItem before the question's Judge, which takes
 * its entry number and start time from it, and CompletedLevel last. The right and wrong counts
 * live in GameController, so raising them here also updates the score display, and the stars are
 * worked out from there.
 */
#include "courses/LevelSession.h"

#include "content/UserLevelInfo.h"
#include "courses/GameController.h"
#include "courses/LevelRules.h"
#include "engine/Log.h"
#include "shell/GlobalValue.h"

namespace cardmath {

void LevelSession::StartNewLevel(const Level& level, double now) {
    m_level = level;
    auto& game = GameController::instance();
    game.set_curRightScore(0);
    game.set_curErrorScore(0);
    game.isCurLevelSuccess = false;
    levelCompletedStarts = 0;
    isLevelCompleted = false;
    levelStartTime = now;
    levelStartTimeStr = PlayRecord::UnixSecondsText();
    GlobalValue::StartTime = levelStartTimeStr;
    curItemIndex = 0;
}

int32_t LevelSession::TimeLimitSeconds() const {
    if (!m_level.isLimitTime)
        return 0;
    return LevelRules::TimeLimitSeconds(m_level.timePerItem, m_level.itemCount);
}

void LevelSession::StartItem(double now, bool newQuestion) {
    // A question shown again keeps its number, so its further answers go to the record under the
    // same index.
    if (newQuestion)
        ++curSubItemIndex;
    itemStartTime = now;
    itemStartTimeStr = PlayRecord::UnixSecondsText();
}

LevelSession::Judgement LevelSession::Judge(bool right, const std::string& studentAnswer,
                                            const std::string& correctAnswer, double now,
                                            PlayRecord::EntryRule rule) {
    auto& game = GameController::instance();
    curItemResult = right;
    // StartItem has already counted the question, hence the minus 1: the first one, with
    // curSubItemIndex 1, is recorded under 0.
    m_record.PerTiJiLu(curSubItemIndex - 1, now - itemStartTime, studentAnswer, correctAnswer,
                       itemStartTimeStr, right ? "1" : "0", rule);
    if (right) {
        ++okItemCount;
        game.set_curRightScore(game.curRightScore() + 1);
        return Judgement::RightFeedback;
    }
    if (m_level.isLimitTime)
        return Judgement::TryAgain;
    game.set_curErrorScore(game.curErrorScore() + 1);
    return Judgement::WrongFeedback;
}

std::optional<LevelSession::Outcome> LevelSession::CompletedLevel(int32_t divisor, double now,
                                                                  bool withPassingCriteria) {
    if (isLevelCompleted)
        return std::nullopt;
    isLevelCompleted = true;
    auto& game = GameController::instance();
    Outcome outcome;
    // With a divisor of 5, 3 right give 0.6 and one star, 4 give 0.8 and two, 5 give 1 and three.
    outcome.stars = LevelRules::Stars(LevelRules::Ratio(game.curRightScore(), divisor));
    outcome.passed = outcome.stars > 0;
    levelCompletedStarts = outcome.stars;
    m_record.NormalJiLu(outcome.passed ? "1" : "0", now - levelStartTime, levelStartTimeStr,
                        game.curRightScore(), divisor, withPassingCriteria);
    // At least one star means the same as passed, so a failed attempt leaves progress and
    // isCurLevelSuccess untouched.
    if (outcome.stars >= 1) {
        UserLevelInfo::instance().LevelPassed(m_level.course, m_level.levelIndex, outcome.stars);
        game.isCurLevelSuccess = true;
    }
    engine::Log::Info("level ", m_level.levelIndex + 1, " ended: ", game.curRightScore(), " of ",
                      divisor, " right, ", outcome.stars, " stars");
    return outcome;
}

}  // namespace cardmath
