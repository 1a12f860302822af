#pragma once

#include "courses/AnswerCycle.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "recognition/TargetObject.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace cardmath {

class AudioSimpleCountroller;
class ObjectDetectedShow;

// What every course controller shares: the scene objects it drives and the answer cycle
// run once a frame over the cards the detector published. A course says which cards it
// accepts, what it does when they change and how it moves to its next question. The play
// scene holds every controller, disabled, and enables the current course's: work begins
// in Start, never in Awake.
class CourseController : public engine::Component {
public:
    using TargetValue = TargetObject::TargetValue;
    using Cycle = AnswerCycle;

    // The cards the scene's detector published last (empty without a detector).
    static const std::vector<TargetValue>& DetectedResult();
    // The enabled controller of the play scene, or null.
    static CourseController* Active() { return s_active.get(); }

    engine::Ref<ObjectDetectedShow> detectedShow;
    engine::Ref<AudioSimpleCountroller> narrator;
    engine::Ref<engine::GameObject> clearTablePrompt;
    engine::Ref<engine::Image> backgroundImage;
    std::string backgroundImageID;

    int32_t supportCardType = 0;
    int32_t maxSupportObjectCount = -1;  // no cap
    Cycle cycle;

protected:
    void OnEnable() override { s_active = this; }
    void OnDisable() override;
    void Update() override;

    // The accepted cards of the detector's list; by default the kind mask and the cap.
    virtual std::vector<TargetValue> GetSupportsResult(const std::vector<TargetValue>& detected);
    // The accepted cards changed while an answer is awaited.
    virtual void ReadCards(const std::vector<TargetValue>& supports) = 0;
    // The pad is clear after the feedback: present the next question.
    virtual void NextItem() = 0;

    // Shows a background picture under "Images/Backgrounds" unless it is already shown.
    void ShowBackground(const std::string& id);
    void ShowClearTablePrompt(bool show);
    // A start: nothing on the pad is read until the camera has shown it clear.
    void StartWithClearPad();

private:
    // Whether the published list comes from a camera frame taken after StartWithClearPad.
    bool ListIsCurrent();

    std::uint64_t m_startDetections = 0;
    bool m_lookedSinceStart = false;
    static inline engine::Ref<CourseController> s_active;
};

}  // namespace cardmath
