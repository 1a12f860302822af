/*
 * Runs a tappable card that shows either a picture or a number and speaks a question. Create lays
 * both displays over each other; ShowThing and ShowRightAnswer turn one on and the other off, and
 * both make the card itself visible. SetQuestionAudios stores the clips, and a tap plays the same
 * list again. Create leaves narratorAudio unset, and until it is assigned nothing is spoken.
 */
#include "courses/problems/ThingsQuestion.h"

#include "content/MyDataManager.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/ButtonSoundController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace cardmath {

ThingsQuestion* ThingsQuestion::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("ThingsQuestion", parent);
    auto* rect = root->rectTransform();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot in the middle of the top edge the card hangs down from its position: placed
    // at y, it reaches from y to y - 220.
    rect->set_pivot({0.5f, 1});
    rect->set_sizeDelta({kSize, kSize});
    auto* card = root->AddComponent<engine::Image>();
    card->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "panel"));
    auto* question = root->AddComponent<ThingsQuestion>();

    engine::GameObject* picture = engine::GameObject::CreateUI("QuestionImage", root);
    picture->rectTransform()->Stretch();
    // On stretched anchors the size is a difference from the parent's, so -40 leaves 20 units on
    // each side: a 180 by 180 picture in the 220 card.
    picture->rectTransform()->set_sizeDelta({-40, -40});
    question->questionImage = picture->AddComponent<engine::Image>();
    question->questionImage->set_preserveAspect(true);
    // The picture lies over most of the card; out of raycasts, it leaves the taps to the button on
    // the root.
    question->questionImage->set_raycastTarget(false);

    engine::GameObject* count = engine::GameObject::CreateUI("RightAnswerText", root);
    count->rectTransform()->Stretch();
    question->rightAnswerText = count->AddComponent<engine::Text>();
    question->rightAnswerText->set_fontSize(150);
    question->rightAnswerText->set_alignment(engine::TextAnchor::MiddleCenter);
    question->rightAnswerText->set_color(engine::Color::FromBytes(230, 60, 60));
    count->SetActive(false);

    engine::Ref<ThingsQuestion> self(question);
    root->AddComponent<engine::Button>()->onClick().AddListener(question, [self] {
        if (self)
            self->ThingsQuestionClicked();
    });
    root->SetActive(false);
    return question;
}

void ThingsQuestion::SetQuestionAudios(std::vector<std::string> audios) {
    // The list is replaced even while the narrator is speaking. Nothing queues it then, so the new
    // clips are first heard at the next tap that finds the narrator silent.
    questionAudios = std::move(audios);
    Play();
}

void ThingsQuestion::ThingsQuestionClicked() {
    if (auto* click = ButtonSoundController::instance())
        click->PlayButtonSound();
    Play();
}

void ThingsQuestion::Play() {
    // Giving way to running speech keeps quick taps from restarting the question over and over.
    if (!narratorAudio || narratorAudio->IsPlaying())
        return;
    narratorAudio->Play(questionAudios, std::nullopt, false, nullptr);
}

void ThingsQuestion::ShowThing(const std::string& thingID) {
    if (questionImage) {
        questionImage->set_sprite(
            MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
                MyDataManager::thingsPath, thingID));
        questionImage->gameObject()->SetActive(true);
    }
    if (rightAnswerText)
        rightAnswerText->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void ThingsQuestion::ShowRightAnswer(int32_t count) {
    if (questionImage)
        questionImage->gameObject()->SetActive(false);
    if (rightAnswerText) {
        rightAnswerText->set_text(std::to_string(count));
        rightAnswerText->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
}

}  // namespace cardmath
