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
    // hidden, laid out for the orientation.
    static TextProblem* Create(engine::GameObject* parent, bool isShuPing = true);
    // Where the panel stands and how large: from the parent's top-left corner, at (384, -512)
    // and full size upright, at (384, -264) and 0.497 lying.
    void ApplyLayout(bool isShuPing);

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
