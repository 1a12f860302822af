/*
 * Plays and stops named clips on the Animation beside it, looking that component up again on each
 * stop or play.
 */
#include "courses/visuals/CharacterAnimationController.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace cardmath {

void CharacterAnimationController::Awake() {
    skeletonAnimation = GetComponent<engine::Animation>();
}

void CharacterAnimationController::Start() {
    skeletonAnimation = GetComponent<engine::Animation>();
}

void CharacterAnimationController::StopAnimation() {
    skeletonAnimation = GetComponent<engine::Animation>();
    if (skeletonAnimation)
        skeletonAnimation->Stop();
}

void CharacterAnimationController::PlayAnimation(const std::string& aname, bool loop) {
    // Also refreshes skeletonAnimation, used below. If the clip or component is missing, the
    // object stays active with nothing playing and a warning is logged.
    StopAnimation();
    gameObject()->SetActive(true);
    if (!skeletonAnimation || !skeletonAnimation->Play(aname, loop))
        engine::Log::Warning("CharacterAnimationController: ", gameObject()->name(),
                             " has no animation ", aname);
}

}  // namespace cardmath
