#include "courses/problems/CartoonProblem.h"

#include "content/MyDataManager.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/ButtonSoundController.h"
#include "courses/DigitalPronunciation.h"
#include "courses/problems/ProblemWidgets.h"
#include "courses/visuals/CartoonCharacter.h"
#include "courses/visuals/CharacterAnimationController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>

namespace cardmath {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr const char* kApplication = "Application/";
constexpr const char* kNumbers = "Numbers2/";
constexpr int kStorySentences = 6;
constexpr int kQuestionSentence = 6;
constexpr float kCharacterRig = 0.46f;  // the rig inside the character, so both fit above the text
constexpr float kCharacterHalfWidth = 1.9f;  // the body's half width with its arms, at rig scale 1

// Where the panel's parts sit, in panel units. The landscape panel is shown at 0.5919, so
// its parts are drawn larger.
struct PanelLayout {
    Vec2 size;
    Vec2 story, storySize;
    int storyFont;
    Vec2 question, questionSize;
    int questionFont;
    Vec2 answer, answerSize;
    int answerFont;
};

PanelLayout Layout(bool isShuPing) {
    if (isShuPing)
        return {{768, 1024}, {0, 40}, {700, 230}, 36,        {0, -130},
                {700, 80},   38,      {0, -235},  {300, 90}, 56};
    return {{1500, 1150}, {0, 180}, {1250, 300}, 54,         {0, -55},
            {1250, 120},  58,       {0, -215},   {460, 140}, 86};
}

// The length of a clip under "Audios/", 0 (logged) when it cannot be loaded.
float ClipSeconds(const std::string& clip) {
    auto audio =
        MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>("Audios", clip);
    if (!audio) {
        engine::Log::Warning("Word problem: the clip ", clip, " is missing and is skipped");
        return 0;
    }
    return static_cast<float>(audio->lengthAsDouble());
}

engine::GameObject* Character(const char* name, engine::GameObject* parent, const char* look) {
    engine::GameObject* character =
        CartoonCharacter::Create(name, parent, look, CartoonCharacter::Mood::Joyful);
    character->Find("Rig")->transform().set_localScale({kCharacterRig, kCharacterRig, 1});
    // The tap area: the body, 3 x 3.6 units at the rig's scale.
    auto* area = character->AddComponent<engine::BoxCollider2D>();
    area->set_size({3.0f * kCharacterRig, 3.6f * kCharacterRig});
    return character;
}

// A ring with a sign in it: what the child is asked to lay.
engine::GameObject* HintIcon(const char* name, engine::GameObject* parent, Vec2 at, Vec2 size,
                             const char* sign, engine::Color color) {
    engine::GameObject* icon =
        ProblemWidgets::Icon(name, parent, at, size, "ring", color)->gameObject();
    engine::Text* label =
        ProblemWidgets::Label("Sign", icon, {0, 0}, size, static_cast<int>(size.y * 0.55f),
                              engine::TextAnchor::MiddleCenter);
    label->set_text(sign);
    label->set_color(color);
    return icon;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

CartoonProblem* CartoonProblem::Create(engine::GameObject* parent, const std::string& name,
                                       bool isShuPing) {
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    auto* rect = root->rectTransform();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->set_pivot({0.5f, 0.5f});
    auto* panel = root->AddComponent<CartoonProblem>();
    panel->audioSource = root->AddComponent<AudioSimpleCountroller>();
    panel->audioSource->clipStarted =
        engine::Bind(panel, [panel](int index) { panel->ClipStarted(index); });

    const PanelLayout layout = Layout(isShuPing);
    ProblemWidgets::Box("Story", root, layout.story, layout.storySize + Vec2{60, 40},
                        engine::Color::FromBytes(255, 252, 238));
    panel->title = ProblemWidgets::Label("Title", root, layout.story, layout.storySize,
                                         layout.storyFont, engine::TextAnchor::MiddleLeft);
    panel->question = ProblemWidgets::Label("Question", root, layout.question, layout.questionSize,
                                            layout.questionFont, engine::TextAnchor::MiddleCenter);
    ProblemWidgets::Box("AnswerBox", root, layout.answer, layout.answerSize,
                        engine::Color::FromBytes(255, 255, 255));
    panel->answer = ProblemWidgets::Label("Answer", root, layout.answer, layout.answerSize,
                                          layout.answerFont, engine::TextAnchor::MiddleCenter);
    const float side = layout.answerSize.x * 0.5f + layout.answerSize.y * 0.75f;
    const Vec2 iconSize{layout.answerSize.y, layout.answerSize.y};
    const Vec2 iconAt = layout.answer + Vec2{-side, 0};
    panel->needAnswerIcon = HintIcon("NeedAnswerIcon", root, iconAt, iconSize, "?",
                                     engine::Color::FromBytes(255, 160, 30));
    panel->needFormulaIcon = HintIcon("NeedFormulaIcon", root, iconAt, iconSize, "식",
                                      engine::Color::FromBytes(70, 140, 250));
    panel->rightAnswerIcon =
        ProblemWidgets::Icon("RightAnswerIcon", root, iconAt, iconSize, "mark-right",
                             engine::Color::FromBytes(255, 255, 255))
            ->gameObject();
    engine::Ref<CartoonProblem> self(panel);
    panel->deleteButton = ProblemWidgets::TextButton(
        "BtnDelete", root, layout.answer + Vec2{side + 40, 0}, "지우기", [self] {
            if (self)
                self->DeleteButtonClicked();
        });

    engine::GameObject* cartoons = engine::GameObject::Create("Cartoons");
    panel->cartoons = cartoons;
    panel->panda = Character(kPandaName, cartoons, "panda");
    panel->pig = Character(kPigName, cartoons, "pig");
    panel->ApplyLayout(isShuPing);
    panel->ClearCartoonProblem();
    return panel;
}

void CartoonProblem::ApplyLayout(bool isShuPing) {
    auto* rect = gameObject()->rectTransform();
    rect->set_sizeDelta(Layout(isShuPing).size);
    Vec3 pandaScale;
    Vec3 pigScale;
    if (isShuPing) {
        rect->set_anchoredPosition({0, 0});
        gameObject()->transform().set_localScale({1, 1, 1});
        pandaLocation = {-1.57f, 3.55f, 0};
        pigLocation = {1.72f, 3.62f, 0};
        pandaScale = pigScale = {-0.9673168f, 0.9673168f, 0.9673168f};
    } else {
        rect->set_anchoredPosition({0, -94.6f});
        gameObject()->transform().set_localScale({0.5919f, 0.5919f, 0.5919f});
        pandaLocation = {-6.04f, 1.568f, 0};
        pigLocation = {6.05f, 1.74f, 0};
        pandaScale = {-1.71f, 1.71f, 1.71f};
        pigScale = {-1.628f, 1.628f, 1.628f};
    }
    // On a screen narrower than the characters' places they step in to stand whole.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const float edge = -camera->ScreenToWorldPoint({0, 0, 0}).x;
        auto inside = [edge](Vec3& at, const Vec3& scale) {
            const float limit = edge - kCharacterHalfWidth * kCharacterRig * std::abs(scale.x);
            at.x = std::clamp(at.x, -limit, limit);
        };
        inside(pandaLocation, pandaScale);
        inside(pigLocation, pigScale);
    }
    if (panda)
        panda->transform().set_localScale(pandaScale);
    if (pig)
        pig->transform().set_localScale(pigScale);
}

void CartoonProblem::SetCartoonProblem(const std::string& applicationID,
                                       const std::vector<int32_t>& param, bool needFormula,
                                       engine::Callback<void()> onCompleted) {
    StopAll();
    isPlayAudio = false;
    if (title)
        title->set_text("");
    if (question)
        question->set_text("");
    if (answer) {
        answer->set_text("");
        answer->set_color(normalAnswerColor);
    }
    if (panda)
        panda->transform().set_localPosition(pandaLocation);
    if (pig)
        pig->transform().set_localPosition(pigLocation);
    completed = std::move(onCompleted);
    isNeedGetFormula = needFormula;
    gameObject()->SetActive(true);
    SetCharacters(true);
    SetActive(needAnswerIcon, false);
    SetActive(needFormulaIcon, false);
    SetActive(rightAnswerIcon, false);
    SetActive(deleteButton, false);

    titleAudios.clear();
    titleIintervals.clear();
    titleText.clear();
    quesAudios.clear();
    quesIintervals.clear();
    quesText.clear();
    const auto* problem = MyDataManager::instance().GetQuestionsData(applicationID);
    if (!problem)
        engine::Log::Warning("Word problem ", applicationID, " is not in the content");
    auto sentence = [problem](int i) {
        return problem && static_cast<size_t>(i) < problem->sentenceStr.size()
                   ? problem->sentenceStr[static_cast<size_t>(i)]
                   : std::string();
    };
    auto clip = [problem](int i) {
        return problem && static_cast<size_t>(i) < problem->sentenceAudioID.size()
                   ? problem->sentenceAudioID[static_cast<size_t>(i)]
                   : std::string();
    };
    // A problem missing from the content tells nothing and only asks for the answer.
    for (int i = 0; problem && i < kStorySentences; ++i) {
        if (!sentence(i).empty()) {
            titleText += sentence(i);
            titleAudios.push_back(kApplication + clip(i));
            titleIintervals.push_back(0);
        }
        const size_t at = static_cast<size_t>(i / 2);
        if (i % 2 == 0 && at < param.size()) {
            titleText += kNumberColor + std::to_string(param[at]) + "</color>";
            for (const std::string& piece :
                 DigitalPronunciation::GetPronunciation(param[at], true)) {
                titleAudios.push_back(kNumbers + piece);
                titleIintervals.push_back(0);
            }
        }
    }
    titleTime = 0;
    for (size_t i = 0; i < titleAudios.size(); ++i)
        titleTime += ClipSeconds(titleAudios[i]) + titleIintervals[i];
    if (!titleIintervals.empty()) {
        titleTime += 0.5f - titleIintervals.back();
        titleIintervals.back() = 0.5f;
    }

    quesText = sentence(kQuestionSentence);
    if (!clip(kQuestionSentence).empty()) {
        quesAudios.push_back(kApplication + clip(kQuestionSentence));
        quesIintervals.push_back(0.2f);
        quesTime = ClipSeconds(quesAudios.front());
    } else {
        quesTime = 0;
    }
    quesAudios.push_back(pigSound);
    quesIintervals.push_back(0.2f);
    quesAudios.push_back(isNeedGetFormula ? pleaseGetFormula : pleaseGetAnswer);
    quesIintervals.push_back(0);
    PlayItemTitle();
}

void CartoonProblem::PlayItemTitle() {
    if (isPlayAudio || !audioSource)
        return;
    isPlayAudio = true;
    m_telling = Telling::Story;
    titleIndex = 0;
    AnimateCharacter(Who::Panda, "duihua");
    if (title)
        title->set_text(titleText);
    audioSource->Play(titleAudios, titleIintervals, false,
                      engine::Bind(this, [this] { TellingEnded(); }));
}

void CartoonProblem::PlayItemQuestion() {
    if (isPlayAudio || !audioSource)
        return;
    isPlayAudio = true;
    m_telling = Telling::Question;
    quesIndex = 0;
    AnimateCharacter(Who::Pig, "animation");
    if (question)
        question->set_text(quesText);
    audioSource->Play(quesAudios, quesIintervals, false,
                      engine::Bind(this, [this] { TellingEnded(); }));
}

void CartoonProblem::ClipStarted(int index) {
    if (m_telling == Telling::Story) {
        titleIndex = index;
    } else if (m_telling == Telling::Question) {
        quesIndex = index;
        // The request to answer: the pig is done, the hint shows what to lay.
        if (static_cast<size_t>(index) + 1 == quesAudios.size())
            ShowHint();
    }
}

void CartoonProblem::ShowHint() {
    AnimateCharacter(Who::Pig, "idle");
    SetActive(isNeedGetFormula ? needFormulaIcon : needAnswerIcon, true);
}

void CartoonProblem::TellingEnded() {
    const Telling told = m_telling;
    m_telling = Telling::None;
    isPlayAudio = false;
    if (told == Telling::Story) {
        AnimateCharacter(Who::Panda, "idle");
        if (completed)
            PlayItemQuestion();
        return;
    }
    // Also when the request clip could not be played.
    ShowHint();
    auto done = std::move(completed);
    completed.reset();
    if (done)
        done();
}

void CartoonProblem::Update() {
    bool down = false;
    engine::Vec2 at;
    if (engine::Input::touchCount() == 1 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        down = true;
        at = engine::Input::GetTouch(0).position;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        down = true;
        const Vec3 mouse = engine::Input::mousePosition();
        at = {mouse.x, mouse.y};
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!down || !camera)
        return;
    const Vec3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    if (!hit)
        return;
    if (hit->gameObject()->name() == kPandaName)
        PlayItemTitle();
    else if (hit->gameObject()->name() == kPigName)
        PlayItemQuestion();
}

void CartoonProblem::AddAnswerString(const std::string& str, bool canDelete) {
    if (!answer)
        return;
    answer->set_text(answer->text() + str);
    if (canDelete && !answer->text().empty())
        SetActive(deleteButton, true);
}

void CartoonProblem::DeleteButtonClicked() {
    if (auto* click = ButtonSoundController::instance())
        click->PlayButtonSound();
    if (!answer)
        return;
    // Answers hold × and ÷: the last character, not the last byte.
    const std::string text = answer->text();
    const auto characters = engine::Utf8::Split(text);
    if (!characters.empty())
        answer->set_text(text.substr(0, text.size() - characters.back().bytes.size()));
    if (answer->text().empty())
        SetActive(deleteButton, false);
}

void CartoonProblem::ShowRightAnswer(const std::string& answerStr) {
    SetActive(rightAnswerIcon, true);
    if (answer) {
        answer->set_color(rightAnswerColor);
        answer->set_text(answerStr);
    }
}

void CartoonProblem::AnimateCharacter(Who who, const std::string& clip) {
    engine::GameObject* character = who == Who::Panda ? panda.get() : pig.get();
    auto* control = character ? character->GetComponent<CharacterAnimationController>() : nullptr;
    if (!control)
        return;
    if (clip.empty())
        control->StopAnimation();
    else
        control->PlayAnimation(clip, true);
}

std::string CartoonProblem::answerText() const {
    return answer ? answer->text() : std::string();
}

void CartoonProblem::StopAll() {
    m_telling = Telling::None;
    isPlayAudio = false;
    if (audioSource)
        audioSource->Stop();
    AnimateCharacter(Who::Panda, "idle");
    AnimateCharacter(Who::Pig, "idle");
}

void CartoonProblem::ClearCartoonProblem() {
    StopAll();
    if (title)
        title->set_text("");
    if (question)
        question->set_text("");
    if (answer)
        answer->set_text("");
    completed.reset();
    SetActive(needAnswerIcon, false);
    SetActive(needFormulaIcon, false);
    SetActive(rightAnswerIcon, false);
    SetActive(deleteButton, false);
    SetCharacters(false);
    gameObject()->SetActive(false);
}

void CartoonProblem::SetCharacters(bool show) {
    SetActive(cartoons, show);
}

}  // namespace cardmath
