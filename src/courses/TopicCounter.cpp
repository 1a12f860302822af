/*
 * Builds and runs a ring-shaped counter that shows either seconds or a number of questions.
 * SetProperty picks the mode and must come first, since the time and count setters each do nothing
 * in the other mode. In time mode a coroutine lowers the remaining seconds, redraws through Show
 * and hands over to the stored callback at zero. The handle of that coroutine is what lets a
 * restart or a stop end the running countdown.
 */
#include "courses/TopicCounter.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

#include <algorithm>

namespace cardmath {

namespace {

constexpr float kSize = 96;
constexpr const char* kTimeCaption = "남은 시간";
constexpr const char* kCountCaption = "남은 문제 수";
constexpr engine::Color kInk = engine::Color::FromBytes(40, 50, 90);

std::shared_ptr<const engine::Sprite> UiPicture(const std::string& name) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                    name);
}

}  // namespace

TopicCounter* TopicCounter::Create(engine::GameObject* parent) {
    // A ring that empties as the time or the questions run out, the number inside and the
    // title below, placed from the parent's top-right corner.
    using engine::UiBuilder;
    engine::GameObject* root = UiBuilder::Child("TopicCounter", parent);
    auto* rect = root->rectTransform();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->set_pivot({0.5f, 0.5f});
    // The pivot is the centre, so with a half size of 48 the ring keeps 22 units from the parent's
    // top and right edges.
    rect->set_anchoredPosition({-70, -70});
    rect->set_sizeDelta({kSize, kSize});
    auto* counter = root->AddComponent<TopicCounter>();
    UiBuilder::AddImage(UiBuilder::Stretch("Back", root), engine::Color::white(), UiPicture("dot"));
    auto* pointer = UiBuilder::AddImage(UiBuilder::Stretch("Pointer", root),
                                        engine::Color::FromBytes(90, 170, 250), UiPicture("ring"));
    pointer->set_type(engine::ImageType::Filled);
    pointer->set_fillMethod(engine::FillMethod::Radial360);
    counter->pointer = pointer;
    counter->number = UiBuilder::AddText(UiBuilder::Stretch("Number", root), "", 44,
                                         engine::TextAnchor::MiddleCenter, kInk);
    engine::GameObject* title = UiBuilder::Child("Title", root);
    auto* titleRect = title->rectTransform();
    titleRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The pivot at the top edge makes the title hang below the ring instead of overlapping it.
    titleRect->set_pivot({0.5f, 1});
    titleRect->set_sizeDelta({180, 30});
    counter->title = UiBuilder::AddText(title, "", 22, engine::TextAnchor::MiddleCenter, kInk);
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
    // The cast comes before the division, or 30 of 60 would give 0 instead of 0.5; a total of zero
    // gives an empty ring.
    if (pointer)
        pointer->set_fillAmount(total > 0 ? static_cast<float>(value) / static_cast<float>(total)
                                          : 0.0f);
}

void TopicCounter::SetProperty(bool timeMode, int32_t total,
                               engine::Callback<void()> timeOverAction) {
    gameObject()->SetActive(true);
    timeOver = std::move(timeOverAction);
    // The mode has to be set before SetRemainTime, which returns early outside time mode.
    isTimeMode = timeMode;
    if (isTimeMode) {
        if (title)
            title->set_text(kTimeCaption);
        totalTime = total;
        SetRemainTime(total);
    } else {
        if (title)
            title->set_text(kCountCaption);
        // Number and ring are not touched here in count mode; SetRemainCount draws them against
        // this total.
        totalCount = total;
    }
}

float TopicCounter::LeftReach() const {
    float half = kSize * 0.5f;
    if (title) {
        // Both captions are measured, whichever is shown, so the reach does not change with the
        // mode. Captions 180 wide give 90, more than the ring's 48.
        for (const char* caption : {kTimeCaption, kCountCaption})
            half = std::max(half, title->Measure(caption).x * 0.5f);
    }
    return half * transform().localScale().x;
}

void TopicCounter::SetRemainTime(int32_t remain) {
    if (tickSound)
        tickSound->Stop();
    if (!isTimeMode)
        return;
    // Without this, two countdowns would each take a second off remainTime.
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
        // The wait comes first, so the starting value stays visible for a full second.
        co_await engine::WaitSeconds{1.0};
        --remainTime;
        Show(remainTime, totalTime);
        if (remainTime <= 0) {
            if (tickSound)
                tickSound->Stop();
            // The handle and the callback are cleared before the call, so the action can start a
            // new countdown or store a new callback without this ending one wiping it.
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
