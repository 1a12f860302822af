#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace cardmath {

// The written word problem: a title over the problem's text, and, once the child has missed
// it three times, two buttons that switch between the problem and its worked answer.
class TextProblem : public engine::Component {
public:
    static constexpr const char* kQuestionTitle = "题目";
    static constexpr const char* kAnswerTitle = "答案";

    // Builds "TextProblem" ("Title", "Content", "BtnQuestion", "BtnAnswer") under parent,
    // hidden.
    static TextProblem* Create(engine::GameObject* parent);

    void SetProblem(const std::string& question, const std::string& answer);
    void ClearProblem();
    void ShowBtn();
    void QuestionBtnClicked();
    void AnswerBtnClicked();

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::GameObject> btn_question;
    engine::Ref<engine::GameObject> btn_answer;
    std::string question;
    std::string answer;

private:
    void Show(const char* caption, const std::string& text);
};

}  // namespace cardmath
