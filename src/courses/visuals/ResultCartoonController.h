#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
}

namespace cardmath {

// The two answer cartoons: after every judged answer the joyful character slides in from the
// right (right answer) or the sympathetic one from the left (wrong answer), acts, speaks its
// three-part line and slides back home.
//
// The courses call PalyCartoonAnimation after judging; animationCompleted runs once, on the
// frame loop, when the spoken line has ended (2.3 s after its last part began for a right
// answer, 0.8 s for a wrong one). A new answer replaces the stored callback. StopCartoon
// forgets the callback and sends both home, for a level that ends during the feedback.
class ResultCartoonController : public engine::Component {
public:
    // Builds "ResultCartoon" with "wrongCartoon" and "rightCartoon" (world objects, each with
    // an animation state machine, a clip player and its speech) under parent.
    static ResultCartoonController* Create(engine::GameObject* parent = nullptr);

    void PalyCartoonAnimation(bool isRight, engine::Callback<void()> animationCompleted);
    void AnimationCompleted();
    void PlayRightAudio();
    void PlayWrongAudio();
    void StopCartoon();
    // The home (off-stage) positions for the orientation.
    void PlaceAtHome(bool isShuPing);
    // The square a character's pictures sweep on stage, arms turning every way, in the world:
    // it acts one unit inside the screen's edge or as far in as its arms reach.
    engine::Rect StageReach(bool isRight) const;

    engine::Ref<engine::GameObject> wrongCartoon;
    engine::Ref<engine::GameObject> rightCartoon;
    engine::Vec3 wrongCartoonPos;
    engine::Vec3 rightCartoonPos;
    engine::Callback<void()> onAnimationCompleted;

protected:
    void Start() override;

private:
    // The x a character acts at on stage, in the world.
    float StageX(bool isRight) const;
};

}  // namespace cardmath
