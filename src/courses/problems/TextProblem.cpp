#include "courses/problems/TextProblem.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/problems/ProblemWidgets.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace cardmath {

TextProblem* TextProblem::Create(engine::GameObject* parent) {
    engine::GameObject* root = ProblemWidgets::Box("TextProblem", parent, {0, 80}, {680, 520},
                                                   engine::Color::FromBytes(255, 252, 238));
    auto* problem = root->AddComponent<TextProblem>();
    problem->title = ProblemWidgets::Label("Title", root, {0, 210}, {600, 70}, 44,
                                           engine::TextAnchor::MiddleCenter);
    problem->content = ProblemWidgets::Label("Content", root, {0, -10}, {600, 340}, 36,
                                             engine::TextAnchor::UpperLeft);
    engine::Ref<TextProblem> self(problem);
    problem->btn_question =
        ProblemWidgets::TextButton("BtnQuestion", root, {-120, -215}, kQuestionTitle, [self] {
            if (self)
                self->QuestionBtnClicked();
        });
    problem->btn_answer =
        ProblemWidgets::TextButton("BtnAnswer", root, {120, -215}, kAnswerTitle, [self] {
            if (self)
                self->AnswerBtnClicked();
        });
    problem->btn_question->SetActive(false);
    problem->btn_answer->SetActive(false);
    root->SetActive(false);
    return problem;
}

void TextProblem::SetProblem(const std::string& questionText, const std::string& answerText) {
    question = questionText;
    answer = answerText;
    if (btn_question)
        btn_question->SetActive(false);
    if (btn_answer)
        btn_answer->SetActive(false);
    Show(kQuestionTitle, question);
    gameObject()->SetActive(true);
}

void TextProblem::ClearProblem() {
    question.clear();
    answer.clear();
    gameObject()->SetActive(false);
}

void TextProblem::ShowBtn() {
    if (btn_question)
        btn_question->SetActive(true);
    if (btn_answer)
        btn_answer->SetActive(true);
}

void TextProblem::QuestionBtnClicked() {
    Show(kQuestionTitle, question);
}

void TextProblem::AnswerBtnClicked() {
    Show(kAnswerTitle, answer);
}

void TextProblem::Show(const char* caption, const std::string& text) {
    if (title)
        title->set_text(caption);
    if (content)
        content->set_text(text);
}

}  // namespace cardmath
