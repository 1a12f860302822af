/*
 * Runs an endless round in which one card is read, its number is shown and spoken, and the pad is
 * cleared. ReadCards stores the number in curValue and starts a wait, WaitingCompleted picks the
 * display, and ItemCompleted speaks once the display is done. Each stage passes the next one on as
 * a callback, so a stage whose display or narrator is absent has to call the next step itself or
 * the round would stall. isGenerateThings remembers which display was used, both for the speech
 * and for the clean-up in StartNew.
 */
#include "courses/CourseNumRecogController.h"

#include <chrono>

#include "content/MyDataManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/GameController.h"
#include "courses/NumRecogRules.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/PointsController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

void CourseNumRecogController::Awake() {
    supportCardType = NumRecogRules::supportCardType;
    maxSupportObjectCount = NumRecogRules::maxSupportObjectCount;
}

void CourseNumRecogController::Start() {
    auto& game = GameController::instance();
    game.set_curRightScore(0);
    game.set_curErrorScore(0);
    if (ObjectDetector* detector = ObjectDetector::Instance())
        detector->isComNumbers = 1;
    if (detectedShow)
        detectedShow->isReadDetectedCard = true;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The seed is the clock in milliseconds cut to 32 bits, where wrapping does no harm because it
    // only has to vary. It has to be set before the background is drawn below.
    engine::Random::InitState(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    ShowBackground("b000" + std::to_string(engine::Random::Range(1, 10)));
    StartWithClearPad();
    StartNew();
}

std::vector<CourseController::TargetValue> CourseNumRecogController::GetSupportsResult(
    const std::vector<TargetValue>& detected) {
    return NumRecogRules::GetSupportsResult(detected);
}

void CourseNumRecogController::StartNew() {
    cycle.Ready();
    // The flag still describes the round just finished, so only that round's display is cleared.
    // On the first call it is false, which hides the dot grid at the start.
    if (isGenerateThings) {
        if (arrayObjectsGenerator)
            arrayObjectsGenerator->ClearShowingObject();
    } else if (pointsController) {
        pointsController->HideAllRow();
        // The empty grid is not shown behind the ring while a card is awaited.
        pointsController->gameObject()->SetActive(false);
    }
    if (detectedShow) {
        detectedShow->ClearShowingCardObjects();
        detectedShow->SetCenterText("");
    }
}

void CourseNumRecogController::ReadCards(const std::vector<TargetValue>& supports) {
    if (!detectedShow)
        return;
    if (supports.empty()) {
        detectedShow->ShowDetectedCard(supports, nullptr, "");
        return;
    }
    curValue = supports.front().value;
    const std::string text = std::to_string(curValue);
    detectedShow->ShowDetectedCard(supports, nullptr, text);
    // A negative value is displayed but starts no wait, so it does not get as far as
    // WaitingCompleted.
    if (curValue >= 0)
        detectedShow->StartWaiting(text, engine::Bind(this, [this] { WaitingCompleted(); }));
}

void CourseNumRecogController::WaitingCompleted() {
    cycle.TakeAnswer();
    ++answeredCount;
    const engine::Callback<void()> done = engine::Bind(this, [this] { ItemCompleted(); });
    switch (NumRecogRules::ShowFor(curValue)) {
        case NumRecogRules::Show::ZeroClip:
            // Zero has no quantity to show, so this case skips ItemCompleted and goes from its
            // clip straight to clearing the table.
            if (narrator)
                narrator->Play(
                    {NumRecogRules::kZeroClip}, std::nullopt, false,
                    engine::Callback<void()>(engine::Bind(this, [this] { SetNeedClearTable(); })));
            else
                SetNeedClearTable();
            return;
        case NumRecogRules::Show::Things: {
            // Set ahead of the early exits below, because ItemCompleted reads it even when nothing
            // could be shown.
            isGenerateThings = true;
            generateThings = MyDataManager::instance().GetRandomThingID(1);
            if (generateThings.empty()) {
                engine::Log::Warning("Number recognition: no thing to show for ", curValue);
                ItemCompleted();
                return;
            }
            if (!arrayObjectsGenerator) {
                done();
                return;
            }
            arrayObjectsGenerator->Generate(
                {curValue}, MyDataManager::thingsPath, {generateThings.front().objectID}, false,
                GameInfoSet::isShuPing ? 5 : 8, NumRecogRules::Duration(curValue), done);
            return;
        }
        case NumRecogRules::Show::Dots:
            isGenerateThings = false;
            if (!pointsController) {
                ItemCompleted();
                return;
            }
            pointsController->gameObject()->SetActive(true);
            pointsController->Generate(curValue, NumRecogRules::Duration(curValue), done);
            return;
    }
}

void CourseNumRecogController::ItemCompleted() {
    // generateThings keeps its last pick through a dots round, so the flag must be tested as well
    // as the list.
    const std::string thingAudio =
        isGenerateThings && !generateThings.empty() ? generateThings.front().objectAudioID : "";
    auto clips = NumRecogRules::Speech(curValue, isGenerateThings, thingAudio);
    if (!narrator) {
        SetNeedClearTable();
        return;
    }
    // One zero pause per clip. The size has to be taken here, before the clips are moved into the
    // call.
    std::vector<float> pauses(clips.size(), 0.0f);
    narrator->Play(std::move(clips), std::move(pauses), false,
                   engine::Callback<void()>(engine::Bind(this, [this] { SetNeedClearTable(); })));
}

void CourseNumRecogController::SetNeedClearTable() {
    cycle.SetNeedClearTable();
}

}  // namespace cardmath
