/*
 * Shows a time as four boxed digits with a colon between the pairs. Create builds the boxes and
 * keeps their texts in timeText, from left to right; SetRecongnitionTime and SetHintValue then
 * write to those same texts. The two also undo each other's look: the hint sets the hint colour
 * and shows the icon, and the next recognition call restores the normal colour and hides it.
 */
#include "courses/visuals/ClockValueShow.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/TimeRules.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/UiBuilder.h"

#include <string>

namespace cardmath {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kBox = 96;  // a box's width; it is a little taller
constexpr float kGap = 14;
constexpr float kColon = 40;

}  // namespace

ClockValueShow* ClockValueShow::Create(GameObject* parent) {
    // Four boxes, two gaps and the colon give 384 + 28 + 40 = 452 units.
    const float width = 4 * kBox + 2 * kGap + kColon;
    GameObject* root =
        engine::UiBuilder::Centred("ClockValue", parent, {0, 0}, {width, kBox * 1.25f});
    auto* show = root->AddComponent<ClockValueShow>();
    show->digitRow = engine::UiBuilder::Centred("Digits", root, {0, 0}, {width, kBox * 1.25f});
    // Box centres come out at -178, -68, 68 and 178. The middle boxes end at -20 and 20, which
    // leaves exactly the 40 units of the colon between them.
    const float xs[4] = {-width / 2 + kBox / 2, -width / 2 + kBox * 1.5f + kGap,
                         width / 2 - kBox * 1.5f - kGap, width / 2 - kBox / 2};
    for (size_t i = 0; i < 4; ++i) {
        GameObject* box = engine::UiBuilder::Centred(
            "Box" + std::to_string(i + 1), show->digitRow.get(), {xs[i], 0}, {kBox, kBox * 1.25f});
        engine::UiBuilder::AddImage(box, engine::Color::FromBytes(120, 140, 200));
        // Being 8 units smaller than the box, the white part leaves a 4-unit border of the box
        // colour on each side.
        GameObject* inside =
            engine::UiBuilder::Centred("Inside", box, {0, 0}, {kBox - 8, kBox * 1.25f - 8});
        engine::UiBuilder::AddImage(inside, engine::Color::white());
        show->timeText[i] =
            engine::UiBuilder::AddText(engine::UiBuilder::Stretch("Text", inside), "", 76,
                                       engine::TextAnchor::MiddleCenter, show->normalColor);
    }
    engine::UiBuilder::AddText(
        engine::UiBuilder::Centred("Colon", show->digitRow.get(), {0, 0}, {kColon, kBox}), ":", 76,
        engine::TextAnchor::MiddleCenter, show->normalColor);
    // The icon hangs on the root and not on digitRow, so the shake does not move it. Its centre is
    // 60 units past the row's right edge.
    auto* icon = engine::UiBuilder::AddImage(
        engine::UiBuilder::Centred("TrueAnswerIcon", root, {width / 2 + 60, 0}, {80, 80}),
        engine::Color::white(),
        MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                 "mark-right"));
    icon->set_preserveAspect(true);
    show->trueAnswerIcon = icon->gameObject();
    show->SetRecongnitionTime(std::nullopt);
    return show;
}

// Missing digits leave their boxes empty and extra ones are ignored: {1, 2} shows 1 and 2 in the
// hour boxes and clears the minute boxes.
void ClockValueShow::SetRecongnitionTime(const std::optional<std::vector<int32_t>>& values) {
    if (trueAnswerIcon)
        trueAnswerIcon->SetActive(false);
    for (size_t i = 0; i < timeText.size(); ++i) {
        if (!timeText[i])
            continue;
        timeText[i]->set_color(normalColor);
        timeText[i]->set_text(values && i < values->size() ? std::to_string((*values)[i]) : "");
    }
}

void ClockValueShow::SetHintValue(int32_t hour, int32_t minute) {
    const auto digits = TimeRules::Digits(hour, minute);
    for (size_t i = 0; i < timeText.size(); ++i) {
        if (!timeText[i])
            continue;
        timeText[i]->set_color(hintColor);
        timeText[i]->set_text(std::to_string(digits[i]));
    }
    if (digitRow) {
        // A shake still running ends first, so the row always settles on its own scale.
        m_shake.Kill(true);
        m_shake = engine::Tweens::ShakeScale(digitRow.get(), 1.0f, 0.2f, 50, 90);
    }
    if (trueAnswerIcon)
        trueAnswerIcon->SetActive(true);
}

}  // namespace cardmath
