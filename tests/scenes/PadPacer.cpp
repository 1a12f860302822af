#include "PadPacer.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "courses/CourseController.h"
#include "harness/Harness.h"
#include "platform/camera/VirtualPad.h"
#include "recognition/ObjectDetector.h"

namespace cardmath {

namespace {
// How many printed cards a published list stands for (a number is one card per digit).
size_t CardsIn(const std::vector<TargetObject::TargetValue>& items) {
    size_t cards = 0;
    for (const auto& item : items)
        cards += item.type == TargetObject::TargetObjectType::Number
                     ? std::to_string(item.value < 0 ? 0 : item.value).size()
                     : 1;
    return cards;
}
}  // namespace

PadPacer::PadPacer(harness::Harness& harness)
    : m_harness(harness), m_appRest(ObjectDetector::restBetweenDetections) {
    ObjectDetector::restBetweenDetections = std::chrono::milliseconds(2);
}

PadPacer::~PadPacer() {
    ObjectDetector::restBetweenDetections = m_appRest;
}

bool PadPacer::Settle(const VirtualPad& pad, double realSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(realSeconds);
    // Two detections begun after the camera put out a frame of the pad as it is now, so a
    // card swapped for another is seen too (the detector may be quicker than the camera).
    const std::uint64_t version = pad.version();
    std::optional<std::uint64_t> seenBy;
    int framesMatching = 0;
    while (Clock::now() < until) {
        const ObjectDetector* detector = ObjectDetector::Instance();
        if (!seenBy && (!pad.pluggedIn() || pad.shownVersion() >= version))
            seenBy = detector ? detector->detections() + 2 : 0;
        const bool looked = !detector || (seenBy && detector->detections() >= *seenBy);
        if (looked && CardsIn(CourseController::DetectedResult()) == pad.cards().size())
            ++framesMatching;
        else
            framesMatching = 0;
        if (framesMatching >= 3)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        m_harness.Step(0);
    }
    return false;
}

bool PadPacer::WaitForClearPad(double realSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(realSeconds);
    const auto waiting = [] {
        const CourseController* course = CourseController::Active();
        return course && course->cycle.isNeedClearAtStart;
    };
    while (waiting() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        m_harness.Step(0);
    }
    return !waiting();
}

bool PadPacer::Until(const VirtualPad& pad, const std::function<bool()>& predicate,
                     double seconds) {
    const int frames = static_cast<int>(seconds / m_harness.frameSeconds()) + 1;
    for (int i = 0; i < frames; ++i) {
        if (predicate())
            return true;
        // A card the recogniser cannot read is given up on after a while: the course then
        // sees what a child's table would show.
        if (pad.version() != m_seenVersion) {
            m_seenVersion = pad.version();
            Settle(pad);
        }
        m_harness.Step();
    }
    return predicate();
}

}  // namespace cardmath
