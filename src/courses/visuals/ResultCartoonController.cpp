/*
 * Runs the feedback scene as overlapping tweens and timers, not as one sequence. Create builds
 * both characters and puts them at home, Start works out where each one acts, and
 * PalyCartoonAnimation schedules the slide in, the speech and the slide back. The end of the
 * speech, not of the slide back, leads to AnimationCompleted, which returns both characters to
 * idle and runs the single stored callback. StopCartoon cuts the scene short without running it.
 */
#include "courses/visuals/ResultCartoonController.h"

#include "courses/PlayResultAudio.h"
#include "courses/visuals/CartoonCharacter.h"
#include "courses/visuals/CharacterAnimationController.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "shell/GameInfoSet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cardmath {

namespace {

constexpr float kRightSpeechTail = 2.3f;
constexpr float kWrongSpeechTail = 0.8f;

// Three clip names for one part of a line: prefix "Right" and part 2 give "Cartoon/Right2_1" to
// "Cartoon/Right2_3".
std::vector<std::string> Lines(const std::string& prefix, int part) {
    std::vector<std::string> clips;
    for (int i = 1; i <= 3; ++i)
        clips.push_back("Cartoon/" + prefix + std::to_string(part) + "_" + std::to_string(i));
    return clips;
}

engine::GameObject* AnswerCharacter(const char* name, engine::GameObject* parent, const char* look,
                                    CartoonCharacter::Mood mood, const char* lines) {
    engine::GameObject* character = CartoonCharacter::Create(name, parent, look, mood);
    // Small enough to stand whole one unit inside the screen's edge.
    character->Find("Rig")->transform().set_localScale({0.62f, 0.62f, 1});
    auto* animator = character->AddComponent<engine::Animator>();
    // Both transitions start from any state. Idle also asks for play to be false, so play wins if
    // both are ever set, and a state already entered is not entered again while its bool stays
    // set.
    animator->AddTransition("*", "play", {{"play", false, true}});
    animator->AddTransition("*", "idle", {{"idle", false, true}, {"play", false, false}});
    auto* controller = character->GetComponent<CharacterAnimationController>();
    // The state's name doubles as the animation's name, so the two have to be renamed together.
    animator->onStateEntered().AddListener(controller, [controller](const std::string& state) {
        controller->PlayAnimation(state, true);
    });
    character->AddComponent<engine::AudioSource>();
    auto* speech = character->AddComponent<PlayResultAudio>();
    speech->audioClip1 = Lines(lines, 1);
    speech->audioClip2 = Lines(lines, 2);
    speech->audioClip3 = Lines(lines, 3);
    speech->intervals = {0.1f, 0.1f, 0};
    return character;
}

// Writes the two bools as opposites, so the conditions of one transition hold at a time. A null
// character, or one without an Animator, is left alone.
void SetState(engine::GameObject* character, bool play) {
    if (!character)
        return;
    if (auto* animator = character->GetComponent<engine::Animator>()) {
        animator->SetBool("play", play);
        animator->SetBool("idle", !play);
    }
}

}  // namespace

ResultCartoonController* ResultCartoonController::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("ResultCartoon", parent);
    auto* controller = root->AddComponent<ResultCartoonController>();
    controller->wrongCartoon = AnswerCharacter("wrongCartoon", root, "wrong",
                                               CartoonCharacter::Mood::Sympathetic, "Wrong");
    controller->rightCartoon =
        AnswerCharacter("rightCartoon", root, "right", CartoonCharacter::Mood::Joyful, "Right");
    controller->PlaceAtHome(GameInfoSet::isShuPing);
    return controller;
}

// Home is a local position under the root, while the stage positions are worked out in world
// units.
void ResultCartoonController::PlaceAtHome(bool isShuPing) {
    if (wrongCartoon)
        wrongCartoon->transform().set_localPosition(isShuPing ? engine::Vec3{-6, -3.18f, -5}
                                                              : engine::Vec3{-9.7f, -3.18f, -5});
    if (rightCartoon)
        rightCartoon->transform().set_localPosition(isShuPing ? engine::Vec3{6, -3.32f, -5}
                                                              : engine::Vec3{9.7f, -3.32f, -5});
}

// Takes the screen's left edge and steps inwards by the inset; the right side is the same x
// negated, which puts the middle at world x 0. With the edge at -8 and a reach of 1.5 the inset is
// 1.6, so the wrong character acts at -6.4 and the right one at 6.4. A reach of 0.5 would still
// give an inset of 1.
float ResultCartoonController::StageX(bool isRight) const {
    const engine::Camera* camera = engine::Camera::main();
    const float left = camera ? camera->ScreenToWorldPoint({0, 0, 0}).x : -5;
    const engine::GameObject* character = isRight ? rightCartoon.get() : wrongCartoon.get();
    constexpr float kClear = 0.1f;
    const float inset =
        character ? std::max(1.0f, CartoonCharacter::Reach(*character) + kClear) : 1.0f;
    return isRight ? -(left + inset) : left + inset;
}

// A square centred on the acting point with the reach as its half side. Without the character the
// reach is 0 and the square shrinks to a point.
engine::Rect ResultCartoonController::StageReach(bool isRight) const {
    const engine::GameObject* character = isRight ? rightCartoon.get() : wrongCartoon.get();
    const float reach = character ? CartoonCharacter::Reach(*character) : 0;
    // Both act at the wrong character's height.
    const float y = wrongCartoon ? wrongCartoon->transform().position().y : 0;
    return {StageX(isRight) - reach, y - reach, 2 * reach, 2 * reach};
}

void ResultCartoonController::Start() {
    // One world unit inside the screen's left and right edges (the right one mirrors the
    // left about the play area's middle), at the wrong character's height; further in when
    // a character's arms would reach past the edge, so it stays whole and clear of the desk.
    const float y0 = wrongCartoon ? wrongCartoon->transform().position().y : 0;
    wrongCartoonPos = {StageX(false), y0, wrongCartoonPos.z};
    rightCartoonPos = {StageX(true), y0, rightCartoonPos.z};
    PlaceAtHome(GameInfoSet::isShuPing);
    SetState(wrongCartoon.get(), false);
    SetState(rightCartoon.get(), false);
}

// A missing character completes at once, so the caller's callback still runs and the course can go
// on.
void ResultCartoonController::PalyCartoonAnimation(bool isRight,
                                                   engine::Callback<void()> animationCompleted) {
    onAnimationCompleted = std::move(animationCompleted);
    engine::GameObject* character = isRight ? rightCartoon.get() : wrongCartoon.get();
    if (!character) {
        AnimationCompleted();
        return;
    }
    const engine::Vec3 home = character->transform().position();
    engine::Vec3 stage = isRight ? rightCartoonPos : wrongCartoonPos;
    // The slide keeps the character's own depth; the z held in the stage position is not used.
    stage.z = home.z;
    engine::Ref<engine::GameObject> who(character);
    // Acting begins when the half-second slide has ended, while the speech below already starts at
    // 0.3 s, during the slide.
    engine::Tweens::Move(character, stage, 0.5f).OnComplete(engine::Bind(character, [who] {
        SetState(who.get(), true);
    }));
    After(0.3, [this, isRight] { isRight ? PlayRightAudio() : PlayWrongAudio(); });
    // The way back runs on its own clock and does not wait for the speech: it starts at 5 s for a
    // right answer and 4 s for a wrong one. The Ref is tested because the character may be gone by
    // then.
    After(isRight ? 5.0 : 4.0, [who, home] {
        if (who)
            engine::Tweens::Move(who.get(), home, 0.5f);
    });
}

void ResultCartoonController::PlayRightAudio() {
    if (!rightCartoon)
        return;
    if (auto* speech = rightCartoon->GetComponent<PlayResultAudio>())
        speech->PlayAudio(kRightSpeechTail, engine::Bind(this, [this] { AnimationCompleted(); }));
}

void ResultCartoonController::PlayWrongAudio() {
    if (!wrongCartoon)
        return;
    if (auto* speech = wrongCartoon->GetComponent<PlayResultAudio>())
        speech->PlayAudio(kWrongSpeechTail, engine::Bind(this, [this] { AnimationCompleted(); }));
}

void ResultCartoonController::AnimationCompleted() {
    SetState(wrongCartoon.get(), false);
    SetState(rightCartoon.get(), false);
    // The callback is taken out of the member before it runs, so one that starts the next cartoon
    // can store its own without having it cleared here.
    auto done = std::move(onAnimationCompleted);
    onAnimationCompleted.reset();
    done();
}

void ResultCartoonController::StopCartoon() {
    // Forgotten first, so nothing stopped below can still report to the course. Cancelling the
    // timers then keeps a speech or a slide back that is still waiting from starting later.
    onAnimationCompleted.reset();
    CancelAllAfters();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* character = i ? rightCartoon.get() : wrongCartoon.get();
        if (!character)
            continue;
        if (auto* speech = character->GetComponent<PlayResultAudio>())
            speech->Stop();
        // The tween has to go before PlaceAtHome, or a slide still under way would carry the
        // character off again.
        engine::Tweens::Kill(character);
        SetState(character, false);
    }
    PlaceAtHome(GameInfoSet::isShuPing);
}

}  // namespace cardmath
