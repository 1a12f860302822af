#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace cardmath {

// The level's counter: the time left (ticking in the last nine seconds, then calling its
// time-over action once) or the number of questions left.
class TopicCounter : public engine::Component {
public:
    // Builds the counter's objects under parent ("TopicCounter" with "Title", "Number" and
    // the radial "Pointer"), hidden.
    static TopicCounter* Create(engine::GameObject* parent);

    void SetProperty(bool isTimeMode, int32_t total, engine::Callback<void()> timeOverAction);
    void SetRemainTime(int32_t remainTime);
    void StopAutoCountDown();
    void SetRemainCount(int32_t remainCount);
    // How far its ring or its longer caption reaches left of its centre, in its parent's units.
    float LeftReach() const;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Image> pointer;
    engine::Ref<engine::AudioSource> tickSound;

    engine::Callback<void()> timeOver;
    bool isTimeMode = false;
    int32_t totalTime = 0;
    int32_t totalCount = 0;
    int32_t remainTime = 0;

protected:
    void Awake() override;

private:
    engine::Routine CountDown();
    void Show(int32_t value, int32_t total);

    engine::RoutineHandle m_countdown;
};

}  // namespace cardmath
