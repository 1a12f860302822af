/*
 * Draws the learner's evaluation as a five-cornered shape with two lines of text. Create builds
 * the objects with empty texts, and Start computes the evaluation and fills in the shape and the
 * words. ShowEvalution can then move the shape in and out of view without computing anything
 * again.
 */
#include "courses/EvalutionCalculation.h"

#include "content/UserLevelInfo.h"
#include "engine/GameObject.h"
#include "engine/PolygonGraphic.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

#include <utility>

namespace cardmath {

EvalutionCalculation* EvalutionCalculation::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("Evalution", parent);
    auto* chart = root->AddComponent<EvalutionCalculation>();
    chart->polygon = engine::GameObject::CreateUI("Polygon", root);
    chart->polygon->rectTransform()->set_size({300, 300});
    auto* shape = chart->polygon->AddComponent<engine::PolygonGraphic>();
    // One corner for each of the five evaluation values.
    shape->set_sides(5);
    shape->set_color(engine::Color::FromBytes(255, 167, 38, 200));
    chart->companion = engine::GameObject::CreateUI("Companion", root);
    chart->gradeText =
        engine::GameObject::CreateUI("GradeText", root)->AddComponent<engine::Text>();
    chart->stepText = engine::GameObject::CreateUI("StepText", root)->AddComponent<engine::Text>();
    // The two lines one above the other, wide enough for their Korean words.
    for (auto [text, y] :
         {std::pair{chart->gradeText.get(), 30.0f}, {chart->stepText.get(), -30.0f}}) {
        text->rectTransform()->set_size({360, 50});
        text->rectTransform()->set_anchoredPosition({0, y});
        text->set_fontSize(30);
        text->set_alignment(engine::TextAnchor::MiddleCenter);
    }
    return chart;
}

void EvalutionCalculation::Start() {
    // Progress is read once, here; stars earned later do not change this chart.
    m_evaluation = Evaluation::Compute(UserLevelInfo::instance());
    // Values of 1 to 5 become distances of 0.2 to 1, so a value of 3 puts its corner at 0.6.
    // Corner k belongs to values[k].
    for (size_t k = 0; k < m_vertexDistances.size(); ++k)
        m_vertexDistances[k] = m_evaluation.values[k] / 5.0f;
    if (auto* shape = polygon ? polygon->GetComponent<engine::PolygonGraphic>() : nullptr)
        shape->set_vertexDistances({m_vertexDistances.begin(), m_vertexDistances.end()});
    if (gradeText)
        gradeText->set_text("점수등급  " + m_evaluation.grade);
    if (stepText)
        stepText->set_text("누적 스텝 수 " + std::to_string(m_evaluation.starredLevels) + " 닫기");
}

void EvalutionCalculation::ShowEvalution(bool isShow) {
    if (polygon) {
        if (auto* rect = polygon->rectTransform()) {
            // Only x changes, so the height set by the layout is kept. The shape is moved and
            // stays active, while the companion is switched on or off; the two texts are not
            // touched.
            auto p = rect->anchoredPosition();
            p.x = isShow ? kShownX : kHiddenX;
            rect->set_anchoredPosition(p);
        }
    }
    if (companion)
        companion->SetActive(isShow);
}

}  // namespace cardmath
