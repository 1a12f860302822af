/*
 * Builds and runs a panel that shows either a problem's text or its answer in one shared pair of
 * labels. Create makes it hidden; SetProblem stores both texts, hides the two buttons and shows
 * the problem. ShowBtn brings the buttons out, and from then on a press goes through Show to swap
 * title and content. ClearProblem empties the stored texts and hides the panel again.
 */
#include "courses/problems/TextProblem.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/problems/ProblemWidgets.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace cardmath {

namespace {

// The panel's parts in panel units. Lying, the panel is shown at half size, so its parts are
// drawn larger there to be read at the same distance. The title is a tab on the top edge,
// so the problem's lines start high, above the ring of read cards that may stand over the
// panel's middle; the buttons stand apart, clear of that ring.
struct PanelLayout {
    engine::Vec2 size;
    engine::Vec2 titleSize;
    int titleFont;
    engine::Vec2 content, contentSize;
    int contentFont;
    float buttonsY, buttonsX, buttonScale;
};

// Lying, the larger numbers meet the 0.497 scale of ApplyLayout: type of 50 comes out at about 25
// canvas units and the 960 by 480 panel at about 477 by 239.
PanelLayout Layout(bool isShuPing) {
    if (isShuPing)
        return {{680, 500}, {200, 64}, 40, {0, 138}, {600, 154}, 36, -190, 220, 1};
    return {{960, 480}, {240, 80}, 52, {0, 25}, {860, 290}, 50, -175, 280, 1.4f};
}

}  // namespace

TextProblem* TextProblem::Create(engine::GameObject* parent, bool isShuPing) {
    const PanelLayout layout = Layout(isShuPing);
    const engine::Color paper = engine::Color::FromBytes(255, 252, 238);
    engine::GameObject* root =
        ProblemWidgets::Box("TextProblem", parent, {0, 0}, layout.size, paper);
    auto* problem = root->AddComponent<TextProblem>();
    // The tab's centre lies on the panel's top edge, 250 units above the middle when upright (500
    // / 2), so half of the tab stands out above the box.
    const engine::Vec2 tab{0, layout.size.y * 0.5f};
    ProblemWidgets::Box("TitleTab", root, tab, layout.titleSize, paper);
    problem->title = ProblemWidgets::Label("Title", root, tab, layout.titleSize, layout.titleFont,
                                           engine::TextAnchor::MiddleCenter);
    problem->content = ProblemWidgets::Label("Content", root, layout.content, layout.contentSize,
                                             layout.contentFont, engine::TextAnchor::UpperLeft);
    // The handlers capture a Ref and test it before use instead of holding a bare pointer to the
    // panel.
    engine::Ref<TextProblem> self(problem);
    problem->btn_question = ProblemWidgets::TextButton(
        "BtnQuestion", root, {-layout.buttonsX, layout.buttonsY}, kQuestionTitle, [self] {
            if (self)
                self->QuestionBtnClicked();
        });
    problem->btn_answer = ProblemWidgets::TextButton(
        "BtnAnswer", root, {layout.buttonsX, layout.buttonsY}, kAnswerTitle, [self] {
            if (self)
                self->AnswerBtnClicked();
        });
    for (engine::GameObject* button : {problem->btn_question.get(), problem->btn_answer.get()}) {
        button->transform().set_localScale({layout.buttonScale, layout.buttonScale, 1});
        button->SetActive(false);
    }
    problem->ApplyLayout(isShuPing);
    root->SetActive(false);
    return problem;
}

void TextProblem::ApplyLayout(bool isShuPing) {
    auto* rect = gameObject()->rectTransform();
    // Anchored to the parent's top-left corner with the pivot in the middle, the panel is placed
    // by its centre: upright, 680 wide at x 384, it spans 44 to 724.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->set_pivot({0.5f, 0.5f});
    rect->set_sizeDelta(Layout(isShuPing).size);
    if (isShuPing)
        engine::UiBuilder::MoveTo(gameObject(), {384, -512}, 1);
    else
        engine::UiBuilder::MoveTo(gameObject(), {384, -264}, 0.497f);
}

void TextProblem::SetProblem(const std::string& questionText, const std::string& answerText) {
    question = questionText;
    answer = answerText;
    // A new problem takes the buttons away again, so its answer cannot be called up before the
    // next ShowBtn.
    if (btn_question)
        btn_question->SetActive(false);
    if (btn_answer)
        btn_answer->SetActive(false);
    // The words go in before the panel is switched on, so it does not appear with the previous
    // problem's text.
    Show(kQuestionTitle, question);
    gameObject()->SetActive(true);
}

// Only the stored strings are emptied; the labels keep their last words behind the hidden panel
// until SetProblem writes over them.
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
