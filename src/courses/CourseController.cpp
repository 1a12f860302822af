#include "courses/CourseController.h"

#include "content/MyDataManager.h"
#include "content/MyResourcesSimpleManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "recognition/ObjectDetector.h"

namespace cardmath {

const std::vector<CourseController::TargetValue>& CourseController::DetectedResult() {
    static const std::vector<TargetValue> kNone;
    ObjectDetector* detector = ObjectDetector::Instance();
    return detector ? detector->detectedResult : kNone;
}

std::vector<CourseController::TargetValue> CourseController::GetSupportsResult(
    const std::vector<TargetValue>& detected) {
    return Cycle::GetSupportsResult(detected, supportCardType, maxSupportObjectCount);
}

void CourseController::OnDisable() {
    if (s_active == this)
        s_active.reset();
}

void CourseController::StartWithClearPad() {
    cycle.StartWithClearPad();
    const ObjectDetector* detector = ObjectDetector::Instance();
    m_startDetections = detector ? detector->detections() : 0;
    m_lookedSinceStart = false;
}

bool CourseController::ListIsCurrent() {
    const ObjectDetector* detector = ObjectDetector::Instance();
    // Without a camera only the simulated cards, which are in the list itself, can be there.
    if (!cycle.isNeedClearAtStart || !detector || !detector->camera())
        return true;
    const std::uint64_t done = detector->detections();
    if (done < m_startDetections)
        m_startDetections = done;  // the detector began a new run
    // The list read now was published after an earlier frame in which a detection begun after
    // the start had completed (the one running at the start may hold an older frame).
    const bool current = m_lookedSinceStart;
    m_lookedSinceStart = done >= m_startDetections + 2;
    return current;
}

void CourseController::Update() {
    const std::vector<TargetValue> supports = GetSupportsResult(DetectedResult());
    switch (cycle.DetectCards(supports, ListIsCurrent())) {
        case Cycle::Step::Changed:
            ReadCards(supports);
            cycle.Shown(supports);
            break;
        case Cycle::Step::ShowClearPrompt:
            ShowClearTablePrompt(true);
            break;
        case Cycle::Step::Advance:
            ShowClearTablePrompt(false);
            NextItem();
            break;
        case Cycle::Step::PadCleared:
            ShowClearTablePrompt(false);
            break;
        case Cycle::Step::None:
            break;
    }
}

void CourseController::ShowBackground(const std::string& id) {
    if (id == backgroundImageID || !backgroundImage)
        return;
    backgroundImageID = id;
    backgroundImage->set_sprite(
        MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
            MyDataManager::backgroundsPath, id));
}

void CourseController::ShowClearTablePrompt(bool show) {
    if (clearTablePrompt && clearTablePrompt->activeSelf() != show)
        clearTablePrompt->SetActive(show);
}

}  // namespace cardmath
