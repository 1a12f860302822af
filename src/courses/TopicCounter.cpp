#include "courses/TopicCounter.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace cardmath {

TopicCounter* TopicCounter::Create(engine::GameObject* parent) {
    using engine::UiBuilder;
    engine::GameObject* root = UiBuilder::Child("TopicCounter", parent);
    auto* counter = root->AddComponent<TopicCounter>();
    counter->title =
        UiBuilder::AddText(UiBuilder::Child("Title", root), "", 0, engine::TextAnchor::UpperLeft);
    counter->number =
        UiBuilder::AddText(UiBuilder::Child("Number", root), "", 0, engine::TextAnchor::UpperLeft);
    auto* pointer = UiBuilder::AddImage(UiBuilder::Child("Pointer", root));
    pointer->set_type(engine::ImageType::Filled);
    pointer->set_fillMethod(engine::FillMethod::Radial360);
    counter->pointer = pointer;
    root->SetActive(false);
    return counter;
}

void TopicCounter::Awake() {
    if (!tickSound)
        tickSound = GetOrAddComponent<engine::AudioSource>();
    if (!tickSound->clip())
        tickSound->set_clip(MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>(
            "Audios/UI", "tick"));
}

void TopicCounter::Show(int32_t value, int32_t total) {
    if (number)
        number->set_text(std::to_string(value));
    if (pointer)
        pointer->set_fillAmount(total > 0 ? static_cast<float>(value) / static_cast<float>(total)
                                          : 0.0f);
}

void TopicCounter::SetProperty(bool timeMode, int32_t total,
                               engine::Callback<void()> timeOverAction) {
    gameObject()->SetActive(true);
    timeOver = std::move(timeOverAction);
    isTimeMode = timeMode;
    if (isTimeMode) {
        if (title)
            title->set_text("남은 시간");
        totalTime = total;
        SetRemainTime(total);
    } else {
        if (title)
            title->set_text("남은 문제 수");
        totalCount = total;
    }
}

void TopicCounter::SetRemainTime(int32_t remain) {
    if (tickSound)
        tickSound->Stop();
    if (!isTimeMode)
        return;
    if (m_countdown)
        StopCoroutine(m_countdown);
    remainTime = remain;
    if (number)
        number->set_text(std::to_string(remainTime));
    if (pointer)
        pointer->set_fillAmount(1.0f);
    m_countdown = StartCoroutine(CountDown());
}

engine::Routine TopicCounter::CountDown() {
    for (;;) {
        co_await engine::WaitSeconds{1.0};
        --remainTime;
        Show(remainTime, totalTime);
        if (remainTime <= 0) {
            if (tickSound)
                tickSound->Stop();
            m_countdown = {};
            auto done = std::move(timeOver);
            timeOver.reset();
            if (done)
                done();
            co_return;
        }
        if (remainTime <= 9 && tickSound)
            tickSound->Play();  // restarts the tick each second
    }
}

void TopicCounter::StopAutoCountDown() {
    if (tickSound)
        tickSound->Stop();
    if (m_countdown) {
        StopCoroutine(m_countdown);
        m_countdown = {};
    }
}

void TopicCounter::SetRemainCount(int32_t remainCount) {
    if (isTimeMode)
        return;
    Show(remainCount, totalCount);
}

}  // namespace cardmath
