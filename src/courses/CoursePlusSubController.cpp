/*
 * Plays the arithmetic questions of a level in five display modes: things, points, formula, text
 * and cartoon story. CurrentLevel copies the chosen level, and PresentItem gives the item to
 * m_answer and shows it. Whichever way it is shown, QuestionCompleted then opens it for answers.
 * m_answer holds the question and the cards read so far, so SetQuestion must run before ReadCards,
 * JudgeAnswer or the feedback use it. NextItem finally decides whether session.curItemIndex moves
 * on or the same question comes again.
 */
#include "courses/CoursePlusSubController.h"

#include "content/MyDataManager.h"
#include "courses/BackBtnAction.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/ResultAudio.h"
#include "courses/problems/CartoonProblem.h"
#include "courses/problems/TextProblem.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/FormulaGenerator.h"
#include "courses/visuals/ObjectsCollectingBox.h"
#include "courses/visuals/PointsController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {
constexpr float kThingsDuration = 1.0f;
constexpr float kPointsDuration = 2.0f;
constexpr float kFormulaDuration = 1.0f;
constexpr float kTextSeconds = 1.0f;
constexpr float kBoxInterval = 0.1f;
// Card limit for the modes that set none of their own; Points replaces it with a limit worked out
// from the question.
constexpr int32_t kAnyCount = 1000;

void SetComNumbers(int32_t on) {
    if (ObjectDetector* detector = ObjectDetector::Instance())
        detector->isComNumbers = on;
}
// Empties the display of laid cards and what they showed, ring on, for the next answer.
void ClearForAnswer(ObjectDetectedShow* show) {
    if (!show)
        return;
    show->SetCenterText("");
    show->ClearShowingCardObjects();
    show->ClearAdditionalObjects();
    if (show->radiuProgressBar)
        show->radiuProgressBar->SetActive(true);
}

}  // namespace

void CoursePlusSubController::Awake() {
    // The play scene builds this controller only for the current course: it is the one.
    s_instance = this;
}

void CoursePlusSubController::OnDestroy() {
    // The formula display draws the answer's row, which goes with this controller.
    if (formulaGenerator)
        formulaGenerator->ClearFormula();
    // Another controller may already have registered itself in Awake, and its registration must
    // survive the end of this one.
    if (s_instance == this)
        s_instance.reset();
}

void CoursePlusSubController::Start() {
    SetComNumbers(1);
    // The box test further down reads levelInfo, which CurrentLevel fills, so it has to stay after
    // the base Start.
    LevelCourseController::Start();
    // Back during a written-problem level submits the failed attempt before leaving.
    if (backBtnAction)
        backBtnAction->beforeLeave = engine::Bind(this, [this](engine::Callback<void()> done) {
            // Leaving must go on exactly once. Modes other than Text call done at once through the
            // short circuit; in Text, done is called here only if SubmitFailedAttempt returns
            // false, and otherwise it is left to that call.
            if (levelInfo.displayMode != ItemStyle::Text || !SubmitFailedAttempt(done))
                done();
        });
    if (arrayObjectsGenerator2 && arrayObjectsGenerator2->objectsCollectingBox)
        arrayObjectsGenerator2->objectsCollectingBox->gameObject()->SetActive(
            levelInfo.displayMode == ItemStyle::Things);
}

const std::vector<PlusMutiplyLevelData::LevelInfo>& CoursePlusSubController::LevelTable() const {
    auto& data = MyDataManager::instance();
    switch (GameController::instance().curCourseType) {
        case CourseType::MulDiv:
            return data.mulDivLevelData;
        case CourseType::Interest:
            return data.instractLevelData;
        default:
            return data.plusSubLevelData;
    }
}

// Returns a pointer into the data manager's own table, or null when the current index is negative
// or past the end. Callers must check for null and should not keep the pointer; CurrentLevel
// copies the level out.
const PlusMutiplyLevelData::LevelInfo* CoursePlusSubController::PlayedLevel() const {
    const auto& table = LevelTable();
    const int32_t index = GameController::instance().curLevelIndex;
    if (index < 0 || index >= static_cast<int32_t>(table.size()))
        return nullptr;
    return &table[static_cast<size_t>(index)];
}

std::optional<LevelCourseController::LevelData> CoursePlusSubController::CurrentLevel() {
    const PlusMutiplyLevelData::LevelInfo* level = PlayedLevel();
    if (!level)
        return std::nullopt;
    levelInfo = *level;
    const auto& game = GameController::instance();
    return LevelData::Of(game.curCourseType, game.curLevelIndex, levelInfo);
}

// Empties each display whatever the mode, so it can be called without knowing which one was in
// use.
void CoursePlusSubController::ClearShowContents() {
    if (arrayObjectsGenerator2) {
        arrayObjectsGenerator2->ClearShowingObject();
        if (arrayObjectsGenerator2->objectsCollectingBox)
            arrayObjectsGenerator2->objectsCollectingBox->CloseBox();
    }
    if (formulaGenerator)
        formulaGenerator->ClearFormula();
    if (pointsController) {
        pointsController->HideAllRow();
        pointsController->gameObject()->SetActive(false);
    }
    if (textProblem)
        textProblem->ClearProblem();
    if (cartoonProblem)
        cartoonProblem->ClearCartoonProblem();
}

// Asking also records the index, so a second call with the same index answers false. Indices 2, 2,
// 3 in a row give new, not new, new, provided 2 was not the one before. A question presented again
// after a wrong answer is therefore not counted as new.
bool CoursePlusSubController::IsNewQuestion(int32_t index) {
    const bool isNew = index != tmpItemIndex;
    tmpItemIndex = index;
    return isNew;
}

void CoursePlusSubController::PresentItem(int32_t index) {
    // Goes before SetQuestion, because the formula display draws a row owned by m_answer and must
    // let go of it before the row changes.
    ClearShowContents();
    cycle.lastDetectedResult.clear();
    ClearForAnswer(detectedShow.get());
    // The index is not checked here, so the caller must keep it within levelInfo.items.
    itemInfo = levelInfo.items[static_cast<size_t>(index)];
    // An item that names no background keeps the picture already on screen.
    if (!itemInfo.backgroundID.empty())
        ShowBackground(itemInfo.backgroundID);

    // Both recognition settings are put back for each item, and the Points case below then
    // overrides them.
    SetComNumbers(1);
    maxSupportObjectCount = kAnyCount;
    const ItemStyle mode = levelInfo.displayMode;
    m_answer.SetQuestion(mode, itemInfo);
    // Written for every item, so that the false set by a cartoon formula question does not carry
    // over to the next one.
    if (detectedShow)
        detectedShow->isReadDetectedCard =
            !(mode == ItemStyle::TextCartoon && itemInfo.isApplicationFormula);
    // Every case has to end in QuestionCompleted, through this callback or by a direct call when
    // the panel is absent; otherwise the question would never accept an answer.
    const engine::Callback<void()> ready = engine::Bind(this, [this] { QuestionCompleted(); });
    switch (mode) {
        case ItemStyle::Things:
            ShowThingsQuestion();
            return;
        case ItemStyle::Points:
            SetComNumbers(0);
            maxSupportObjectCount = m_answer.maxSupportObjectCount();
            if (!pointsController) {
                QuestionCompleted();
                return;
            }
            pointsController->gameObject()->SetActive(true);
            // Zero for both factors draws the target grid before any card is laid; ReadCards later
            // calls the same method with the factors read.
            pointsController->Generate_2(0, 0, m_answer.multiplicationTargetRow(),
                                         m_answer.multiplicationTargetCol(), false, kPointsDuration,
                                         ready);
            return;
        case ItemStyle::Formula:
            if (formulaGenerator)
                formulaGenerator->ShowFormula(m_answer.formula(), kFormulaDuration);
            // ShowFormula takes no callback, so a timer of the same length opens the question. It
            // also runs when there is no formula display.
            StartWaitToDo(kFormulaDuration, ready);
            return;
        case ItemStyle::Text:
            if (textProblem) {
                textProblem->SetProblem(itemInfo.questions, itemInfo.detailedAnswers);
                // The question and answer buttons come from the fourth presentation on.
                if (textProblemErrorCount >= 3)
                    textProblem->ShowBtn();
            }
            // Counts presentations of the question rather than errors. It goes up after the test
            // above, so the first showing sees 0 and the fourth sees 3. NextItem resets it after a
            // right answer, and OnLevelFrozen when the level stops.
            ++textProblemErrorCount;
            StartWaitToDo(kTextSeconds, ready);
            return;
        case ItemStyle::TextCartoon:
            if (!cartoonProblem) {
                QuestionCompleted();
                return;
            }
            cartoonProblem->SetCartoonProblem(itemInfo.questions, m_answer.cartoonStoryNumbers(),
                                              itemInfo.isApplicationFormula, ready);
            return;
    }
}

void CoursePlusSubController::ShowThingsQuestion() {
    const engine::Callback<void()> ready = engine::Bind(this, [this] { QuestionCompleted(); });
    auto& data = MyDataManager::instance();
    std::string picture = itemInfo.thingsIDGroup;
    // A leading 'z' marks a group, from which one thing is drawn afresh at each presentation; any
    // other value is used directly as the thing's ID. A group that yields nothing leaves the name
    // empty and takes the warning path below.
    if (!picture.empty() && picture.front() == 'z') {
        const auto things = data.GetRandomThingID(picture, 1);
        picture = things.empty() ? std::string() : things.front().objectID;
    }
    if (picture.empty() || !arrayObjectsGenerator2) {
        engine::Log::Warning("Arithmetic: no thing to show for question ", itemInfo.index);
        QuestionCompleted();
        return;
    }
    const auto [shown, changed] = m_answer.thingsShown();
    arrayObjectsGenerator2->GeneratePlusSubstractThings(
        m_answer.thingsCalculationSymbol() == CalculationSymbol::Plus, shown, changed,
        MyDataManager::thingsPath, picture, GameInfoSet::isShuPing ? 5 : 8, kThingsDuration, ready);
}

void CoursePlusSubController::QuestionCompleted() {
    // This is reached from timers and animations, so the level may have been completed in the
    // meantime; answers must not be opened again then.
    if (cycle.isLevelCompleted)
        return;
    ReadyForAnswer();
    if (levelInfo.displayMode != ItemStyle::Things || !detectedShow)
        return;
    const int32_t first = m_answer.thingsEqulistNumbers()[0];
    const CalculationSymbol symbol = m_answer.thingsCalculationSymbol();
    // Zero plus something adds nothing worth showing, so the cards stand alone. With a first
    // number of 5 and a minus, the display is given 5 and the minus sign to go with the cards.
    if (symbol == CalculationSymbol::Plus && first == 0)
        return;
    detectedShow->SetAdditionalObjects({first}, {symbol});
    detectedShow->ShowDetectedCard({}, nullptr, "");
}

void CoursePlusSubController::ReadCards(const std::vector<TargetValue>& supports) {
    // Must come first: the detected value, the factors and the formula row used below all come
    // from m_answer. It also runs for an empty reading, so lifting the cards updates the display
    // too.
    const ArithmeticAnswer::Reading reading = m_answer.Read(supports);
    const ItemStyle mode = levelInfo.displayMode;
    const bool withSymbols = mode == ItemStyle::Things || mode == ItemStyle::Points;
    if (detectedShow)
        detectedShow->ShowDetectedCard(supports, withSymbols ? &reading.symbols : nullptr,
                                       reading.centerText);
    switch (mode) {
        case ItemStyle::Things:
            if (arrayObjectsGenerator2)
                arrayObjectsGenerator2->PlusSubValue(m_answer.detectedValue());
            break;
        case ItemStyle::Points: {
            if (!pointsController)
                break;
            const int32_t row = m_answer.multiplicationTargetRow();
            const int32_t col = m_answer.multiplicationTargetCol();
            const auto [first, second] = m_answer.multiplicationNumbers();
            // The second factor is passed ahead of the first. With first 3 and second 4, one card
            // gives 1 and 3, and two cards give 4 and 3; the 1 holds the place of the factor not
            // yet laid. With no cards the grid goes back to its opening state.
            if (supports.empty())
                pointsController->Generate_2(0, 0, row, col, false, 0, nullptr);
            else if (supports.size() == 1)
                pointsController->Generate_2(1, first, row, col, true, 0.1f, nullptr);
            else
                pointsController->Generate_2(second, first, row, col, true, 1.0f, nullptr);
            break;
        }
        case ItemStyle::Formula:
            if (formulaGenerator)
                formulaGenerator->Refresh();
            break;
        case ItemStyle::Text:
        case ItemStyle::TextCartoon:
            break;
    }
    // A partial reading only redraws the display; m_answer decides when the cards are enough to
    // start the wait.
    if (reading.startWaiting)
        WaitForAnswer(reading.centerText);
}

LevelCourseController::Verdict CoursePlusSubController::JudgeAnswer() {
    const bool cartoon = levelInfo.displayMode == ItemStyle::TextCartoon && cartoonProblem;
    // The answer line is the panel's: the child may have deleted from it.
    const std::string before = cartoon ? cartoonProblem->answerText() : std::string();
    if (cartoon)
        m_answer.SetCartoonAnswerText(before);
    const ArithmeticAnswer::Verdict verdict = m_answer.Judge();
    if (cartoon) {
        const std::string& after = m_answer.cartoonAnswerText();
        // Judging may lengthen the answer line, and only the new tail goes to the panel, which
        // already holds the rest. With "3+" before and "3+5" after, substr(2) adds "5". This
        // relies on Judge leaving the earlier part unchanged.
        if (after.size() > before.size())
            cartoonProblem->AddAnswerString(after.substr(before.size()),
                                            m_answer.cartoonFormulaAsked());
        if (verdict.complete && !verdict.right)
            cartoonProblem->ShowRightAnswer(m_answer.cartoonProblemRightAnswer());
    }
    // An unfinished formula gives no verdict at all, neither right nor wrong, and the cleared flag
    // tells NextItem to stay on the question.
    if (!verdict.complete) {
        textCartoonCompleted = false;
        Verdict none;
        none.judged = false;
        return none;
    }
    textCartoonCompleted = true;
    Verdict judged;
    judged.right = verdict.right;
    judged.studentAnswer = verdict.studentAc;
    judged.correctAnswer = verdict.correctAc;
    return judged;
}

void CoursePlusSubController::OnJudged(bool right) {
    AnimateCartoonCharacter(right);
    if (right && levelInfo.displayMode == ItemStyle::Things && arrayObjectsGenerator2) {
        // The box is opened before the things are sent into it. A wrong answer leaves them where
        // they are.
        if (arrayObjectsGenerator2->objectsCollectingBox)
            arrayObjectsGenerator2->objectsCollectingBox->OpenBox();
        arrayObjectsGenerator2->PlusDivideSpriteEnterBox(
            m_answer.thingsCalculationSymbol() == CalculationSymbol::Plus, kBoxInterval);
    }
}

// A told story: the panda talks on a right answer, the pig bounces on a wrong one.
void CoursePlusSubController::AnimateCartoonCharacter(bool right) {
    if (levelInfo.displayMode != ItemStyle::TextCartoon || !cartoonProblem)
        return;
    if (right)
        cartoonProblem->AnimateCharacter(CartoonProblem::Who::Panda, "duihua");
    else
        cartoonProblem->AnimateCharacter(CartoonProblem::Who::Pig, "animation");
}

// NextItem keeps a written problem until it is answered rightly, so a wrong answer to the last one
// must not end the level. The other modes may end there either way.
bool CoursePlusSubController::EndsAfterLastItem(bool right) const {
    return right || levelInfo.displayMode != ItemStyle::Text;
}

void CoursePlusSubController::FeedbackOver(bool right) {
    if (levelInfo.displayMode == ItemStyle::TextCartoon && cartoonProblem) {
        cartoonProblem->AnimateCharacter(CartoonProblem::Who::Panda, "");
        cartoonProblem->AnimateCharacter(CartoonProblem::Who::Pig, "");
    }
    // Each path below must lead to SetNeedClearTable once, either when the audio finishes or
    // directly at the end.
    const engine::Callback<void()> clear = engine::Bind(this, [this] { SetNeedClearTable(); });
    if (levelInfo.isReadRightResult && right && resultAudio) {
        if (levelInfo.displayMode == ItemStyle::Things) {
            const int32_t first = m_answer.thingsEqulistNumbers()[0];
            const bool plus = m_answer.thingsCalculationSymbol() == CalculationSymbol::Plus;
            const std::string sign = plus ? "+" : "-";
            // Spells out the sum as it was laid. First number 5, minus, cards 1 and 2 and second
            // number 3 give "5-1-2=2"; first number 0, plus, cards 3 and 4 and second number 7
            // give "3+4=7". The result comes from the question's own numbers, not from the cards.
            std::string express = first != 0 ? std::to_string(first) + sign : "";
            const auto& cards = m_answer.thingsCardsVaules();
            for (size_t i = 0; i < cards.size(); ++i) {
                if (i > 0)
                    express += sign;
                express += std::to_string(cards[i]);
            }
            const int32_t second = m_answer.thingsEqulistNumbers()[1];
            express += '=';
            express += std::to_string(plus ? first + second : first - second);
            resultAudio->PlayExpressAudio(express, clear);
            return;
        }
        if (levelInfo.displayMode == ItemStyle::Points) {
            // Column goes before row here, the reverse of the order Generate_2 takes them in.
            resultAudio->PlayMultiplication(m_answer.multiplicationTargetCol(),
                                            m_answer.multiplicationTargetRow(), clear);
            return;
        }
    }
    // Reached after wrong answers, when results are not read out, and in the modes that have no
    // spoken result.
    SetNeedClearTable();
}

void CoursePlusSubController::OnLevelFrozen() {
    if (cartoonProblem)
        cartoonProblem->StopAll();
    ClearShowContents();
    if (detectedShow)
        detectedShow->ClearAdditionalObjects();
    // A later attempt at the level starts counting presentations afresh.
    textProblemErrorCount = 0;
}

void CoursePlusSubController::NextItem() {
    const ItemStyle mode = levelInfo.displayMode;
    // Returns without StartNewItem, so the story and the part of the answer line already built
    // stay on the panel; only the card display is emptied.
    if (mode == ItemStyle::TextCartoon && !textCartoonCompleted) {
        // The formula is laid in parts: wait for the rest on the same question.
        ClearForAnswer(detectedShow.get());
        ReadyForAnswer();
        return;
    }
    // A written problem moves on only after a right answer, with or without a time limit.
    if (mode == ItemStyle::Text) {
        if (session.curItemResult) {
            textProblemErrorCount = 0;
            ++session.curItemIndex;
        }
    } else if (!session.level().isLimitTime || session.curItemResult) {
        // Without a time limit any answer moves on; with one, a wrong answer at index 2 stays at
        // 2.
        ++session.curItemIndex;
    }
    // Also called with the index unchanged, which is how a question is presented again.
    StartNewItem();
}

void CoursePlusSubController::StartWaitToDo(float seconds, engine::Callback<void()> finished) {
    StartCoroutine(WaitToDo(seconds, std::move(finished)));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the caller has returned during the wait.
engine::Routine CoursePlusSubController::WaitToDo(float seconds,
                                                  engine::Callback<void()> finished) {
    co_await engine::WaitSeconds{seconds};
    if (finished)
        finished();
}

}  // namespace cardmath
