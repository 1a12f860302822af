/*
 * Builds the line that reports on a submission and gives a level course the callback that sends
 * its finished record. CreateTipLine runs while the scene is being built, and its result is passed
 * to Wire for each level course. The callback gathers the subject, plan and form only when a
 * record is sent, so it uses the values of that moment.
 */
#include "scenes/PlaySceneSubmission.h"

#include "account/RecordSubmission.h"
#include "account/TipLine.h"
#include "content/MyLevelDataMgr.h"
#include "courses/LevelCourseController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "shell/GlobalValue.h"

namespace cardmath {

using engine::GameObject;

TipLine* PlaySceneSubmission::CreateTipLine(GameObject* playArea) {
    GameObject* line = GameObject::CreateUI("TipLine", playArea);
    auto* rect = line->rectTransform();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->set_pivot({0.5f, 1});
    // The line hangs from the top centre, 10 below the 120 high top bar, and covers 130 to 186
    // down from the play area's top.
    rect->set_anchoredPosition({0, -130});
    rect->set_sizeDelta({640, 56});
    // The box behind the text is the tip's "mask": shown with it, but it takes no taps.
    GameObject* box = GameObject::CreateUI("Box", line);
    box->rectTransform()->Stretch();
    engine::UiBuilder::AddImage(box, engine::Color::FromBytes(255, 250, 225))
        ->set_raycastTarget(false);
    box->SetActive(false);
    GameObject* label = GameObject::CreateUI("Text", line);
    label->rectTransform()->Stretch();
    auto* text = engine::UiBuilder::AddText(label, "", 24, engine::TextAnchor::MiddleCenter,
                                            engine::Color::FromBytes(40, 50, 90));
    text->set_raycastTarget(false);
    label->SetActive(false);

    // The component sits on the line itself, which stays active, while the box and the label start
    // hidden.
    auto* tip = line->AddComponent<TipLine>();
    tip->textTip = text;
    tip->objMask = box;
    return tip;
}

void PlaySceneSubmission::Wire(LevelCourseController* course, const engine::Ref<TipLine>& tip) {
    course->submitRecord =
        engine::Bind(course, [course, tip](const std::string& content, int32_t stageId,
                                           engine::Callback<void()> finishedAc) {
            if (!tip)
                return;
            const auto form = course->session.level().course == CourseType::CountNum
                                  ? RecordSubmission::Form::Counting
                                  : RecordSubmission::Form::Arithmetic;
            auto* levels = MyLevelDataMgr::Instance();
            // Falls back to -1 as the subject when there is no level data manager.
            const int32_t subjectId = levels ? levels->playMode : -1;
            // Copied before it is cleared, so this record carries the plan and the next one finds
            // it empty.
            const std::string planId = GlobalValue::PlanId;
            GlobalValue::PlanId.clear();
            RecordSubmission::Submit(*tip, subjectId, stageId, content, planId, form,
                                     std::move(finishedAc));
        });
}

}  // namespace cardmath
