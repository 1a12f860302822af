#pragma once

#include "courses/Evaluation.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace cardmath {

// The learner's overall evaluation on the help screen: a five-cornered chart, the grade
// and the number of starred levels, computed from the progress store when it starts.
class EvalutionCalculation : public engine::Component {
public:
    static constexpr float kShownX = 342.1f;
    static constexpr float kHiddenX = -10000.0f;

    // Builds the chart's objects under parent ("Evalution" with "Polygon", "GradeText",
    // "StepText" and "Companion").
    static EvalutionCalculation* Create(engine::GameObject* parent);

    // Moves the chart on screen or far off it, and shows or hides its companion.
    void ShowEvalution(bool isShow);

    const Evaluation& evaluation() const { return m_evaluation; }
    // Distance of each corner from the centre, value / 5.
    const std::array<float, 5>& vertexDistances() const { return m_vertexDistances; }

    engine::Ref<engine::GameObject> polygon;
    engine::Ref<engine::GameObject> companion;
    engine::Ref<engine::Text> gradeText;
    engine::Ref<engine::Text> stepText;

protected:
    void Start() override;

private:
    Evaluation m_evaluation;
    std::array<float, 5> m_vertexDistances{};
};

}  // namespace cardmath
