/*
 * Builds a cartoon figure from three sprites and gives it five keyframed clips, then measures how
 * wide it can get. Create assembles the object tree and hands the clips to one Animation on the
 * root. The tracks find their targets by path, so the object names given there and the "Rig/..."
 * strings in the clip builders have to stay equal. Every track ends on the value it starts with,
 * so a clip can repeat without a jump. Each clip keys both arms, and Reach reads the finished tree
 * back without needing the clips.
 */
#include "courses/visuals/CartoonCharacter.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/visuals/CharacterAnimationController.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace cardmath {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vec3;

// Shared by the built pose and by the first and last arm keys of every clip, so a clip starts from
// the pose in which Arm leaves the figure.
constexpr float kArmRest = 15;  // degrees out from hanging straight down

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/Cartoon", name);
}

// Both arms: the left one turns out clockwise, the right one counter-clockwise.
void Arms(AnimationClip& clip, std::vector<std::pair<float, float>> outward) {
    // Callers give one outward angle for both sides and the sign is applied here: 15 becomes z =
    // -15 on the left and +15 on the right.
    auto& left = clip.Track("Rig/ArmL", AnimatedProperty::LocalEulerAngles);
    auto& right = clip.Track("Rig/ArmR", AnimatedProperty::LocalEulerAngles);
    for (auto [time, degrees] : outward) {
        left.keys.push_back({time, {0, 0, -degrees}});
        right.keys.push_back({time, {0, 0, degrees}});
    }
}

AnimationClip Idle() {
    AnimationClip clip{"idle", 2, {}};
    // The body widens to 1.02 while it flattens to 0.97, and the arms lift from 15 to 21 degrees
    // at the same moment, one second in.
    clip.Track("Rig/Body", AnimatedProperty::LocalScale).keys = {
        {0, {1, 1, 1}}, {1, {1.02f, 0.97f, 1}}, {2, {1, 1, 1}}};
    Arms(clip, {{0, kArmRest}, {1, kArmRest + 6}, {2, kArmRest}});
    return clip;
}

// Has the same clip name as Sympathy, so a character can hold only one of them and callers play
// "play" whatever the mood.
AnimationClip Joy() {
    AnimationClip clip{"play", 0.8f, {}};
    clip.Track("Rig", AnimatedProperty::LocalPosition, engine::Ease::OutQuad).keys = {
        {0, {}}, {0.3f, {0, 0.45f, 0}}, {0.6f, {}}, {0.8f, {}}};
    // The squash at 0.7 comes after the landing at 0.6 and is held to 0.8. The next round starts
    // from the same squash, so it also serves as the crouch before the jump.
    clip.Track("Rig/Body", AnimatedProperty::LocalScale).keys = {{0, {1.06f, 0.94f, 1}},
                                                                 {0.15f, {0.96f, 1.05f, 1}},
                                                                 {0.6f, {1, 1, 1}},
                                                                 {0.7f, {1.06f, 0.94f, 1}},
                                                                 {0.8f, {1.06f, 0.94f, 1}}};
    Arms(clip, {{0, kArmRest}, {0.25f, 150}, {0.45f, 130}, {0.65f, kArmRest}, {0.8f, kArmRest}});
    return clip;
}

AnimationClip Sympathy() {
    AnimationClip clip{"play", 1.6f, {}};
    clip.Track("Rig", AnimatedProperty::LocalEulerAngles).keys = {
        {0, {}}, {0.4f, {0, 0, 7}}, {0.8f, {}}, {1.2f, {0, 0, -7}}, {1.6f, {}}};
    // The pat swings between 110 and 80 degrees and is back at rest by 1.2, while the tilt runs on
    // to 1.6.
    auto& pat = clip.Track("Rig/ArmR", AnimatedProperty::LocalEulerAngles);
    pat.keys = {{0, {0, 0, kArmRest}},   {0.3f, {0, 0, 110}}, {0.5f, {0, 0, 80}},
                {0.7f, {0, 0, 110}},     {0.9f, {0, 0, 80}},  {1.2f, {0, 0, kArmRest}},
                {1.6f, {0, 0, kArmRest}}};
    // Two equal keys hold the left arm still; without this track the clip would not set its angle
    // at all.
    clip.Track("Rig/ArmL", AnimatedProperty::LocalEulerAngles).keys = {{0, {0, 0, -kArmRest}},
                                                                       {1.6f, {0, 0, -kArmRest}}};
    return clip;
}

AnimationClip Greeting() {
    AnimationClip clip{"guankadonghua", 1.6f, {}};
    // Both hops are over at 1 second; the wave alone fills the remaining 0.6.
    clip.Track("Rig", AnimatedProperty::LocalPosition, engine::Ease::OutQuad).keys = {
        {0, {}}, {0.25f, {0, 0.35f, 0}}, {0.5f, {}}, {0.75f, {0, 0.35f, 0}}, {1, {}}};
    auto& wave = clip.Track("Rig/ArmR", AnimatedProperty::LocalEulerAngles);
    wave.keys = {{0, {0, 0, kArmRest}}, {0.3f, {0, 0, 150}}, {0.6f, {0, 0, 115}},
                 {0.9f, {0, 0, 150}},   {1.2f, {0, 0, 115}}, {1.6f, {0, 0, kArmRest}}};
    clip.Track("Rig/ArmL", AnimatedProperty::LocalEulerAngles).keys = {{0, {0, 0, -kArmRest}},
                                                                       {1.6f, {0, 0, -kArmRest}}};
    return clip;
}

AnimationClip Bounce() {
    AnimationClip clip{"animation", 1, {}};
    clip.Track("Rig", AnimatedProperty::LocalPosition, engine::Ease::OutQuad).keys = {
        {0, {}}, {0.4f, {0, 0.2f, 0}}, {0.8f, {}}, {1, {}}};
    // Starts and ends squashed, with the landing at 0.8 leaving 0.2 seconds to sink back into the
    // squash before the next bounce.
    clip.Track("Rig/Body", AnimatedProperty::LocalScale).keys = {{0, {1.05f, 0.95f, 1}},
                                                                 {0.2f, {0.97f, 1.03f, 1}},
                                                                 {0.8f, {1, 1, 1}},
                                                                 {1, {1.05f, 0.95f, 1}}};
    Arms(clip, {{0, kArmRest}, {0.4f, 40}, {0.8f, kArmRest}, {1, kArmRest}});
    return clip;
}

AnimationClip Talk() {
    AnimationClip clip{"duihua", 1.2f, {}};
    // Two equal swells of 0.6 seconds each run against a single, slower gesture of the left arm.
    clip.Track("Rig/Body", AnimatedProperty::LocalScale).keys = {{0, {1, 1, 1}},
                                                                 {0.3f, {1.03f, 0.98f, 1}},
                                                                 {0.6f, {1, 1, 1}},
                                                                 {0.9f, {1.03f, 0.98f, 1}},
                                                                 {1.2f, {1, 1, 1}}};
    auto& gesture = clip.Track("Rig/ArmL", AnimatedProperty::LocalEulerAngles);
    gesture.keys = {{0, {0, 0, -kArmRest}},
                    {0.4f, {0, 0, -75}},
                    {0.8f, {0, 0, -60}},
                    {1.2f, {0, 0, -kArmRest}}};
    clip.Track("Rig/ArmR", AnimatedProperty::LocalEulerAngles).keys = {{0, {0, 0, kArmRest}},
                                                                       {1.2f, {0, 0, kArmRest}}};
    return clip;
}

engine::GameObject* Arm(const char* name, engine::GameObject* rig, float x,
                        const std::shared_ptr<const engine::Sprite>& sprite, bool mirrored) {
    engine::GameObject* arm = engine::GameObject::Create(name, rig);
    // This object is the shoulder, the point the clips rotate about; x sets it left or right of
    // the rig's centre.
    arm->transform().set_localPosition({x, 0.2f, 0});
    arm->transform().set_localEulerAngles({0, 0, mirrored ? kArmRest : -kArmRest});
    engine::GameObject* picture = engine::GameObject::Create("Sprite", arm);
    // Hangs from the shoulder, so turning the arm object swings it.
    picture->transform().set_localPosition({0, -0.6f, 0});
    // One arm picture serves both sides, flipped for the right. The flip sits on the child, so it
    // does not reverse the direction in which the clips turn the arm.
    picture->transform().set_localScale({mirrored ? -1.0f : 1.0f, 1, 1});
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(sprite);
    // Below the body's 11, so the body covers the arms where they overlap.
    renderer->set_sortingOrder(10);
    return arm;
}

}  // namespace

engine::GameObject* CartoonCharacter::Create(const std::string& name, engine::GameObject* parent,
                                             const std::string& look, Mood mood) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    engine::GameObject* rig = engine::GameObject::Create("Rig", root);
    const auto arm = Picture(look + "-arm");
    Arm("ArmL", rig, -1.2f, arm, false);
    Arm("ArmR", rig, 1.2f, arm, true);
    engine::GameObject* body = engine::GameObject::Create("Body", rig);
    auto* renderer = body->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(Picture(look + "-body"));
    renderer->set_sortingOrder(11);

    // Sits on the root because the track paths begin with "Rig", its child.
    auto* animation = root->AddComponent<engine::Animation>();
    animation->AddClip(Idle());
    animation->AddClip(mood == Mood::Joyful ? Joy() : Sympathy());
    animation->AddClip(Greeting());
    animation->AddClip(Bounce());
    animation->AddClip(Talk());
    // Added after the Animation, which its Awake looks up on the same object.
    root->AddComponent<CharacterAnimationController>();
    return root;
}

float CartoonCharacter::Reach(const engine::GameObject& character) {
    engine::GameObject* rig = character.Find("Rig");
    if (!rig)
        return 0;
    // Takes the widest part rather than a sum. Missing parts are skipped, and a character without
    // a rig gives 0.
    float reach = 0;
    if (auto* body = rig->Find("Body"))
        if (auto* picture = body->GetComponent<engine::SpriteRenderer>())
            reach = picture->size().x * 0.5f;
    // An arm turns about its shoulder: its far corner can point anywhere.
    for (const char* name : {"ArmL", "ArmR"}) {
        engine::GameObject* arm = rig->Find(name);
        engine::GameObject* sprite = arm ? arm->Find("Sprite") : nullptr;
        auto* picture = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!picture)
            continue;
        const engine::Vec3 hang = sprite->transform().localPosition();
        // Distance from the shoulder to the picture's farthest corner, which is the radius of the
        // circle the arm can sweep. With a picture 0.8 by 1.4 hanging 0.6 down, that is hypot(0.4,
        // 1.3), about 1.36; a shoulder at 1.2 then reaches about 2.56.
        const float corner = std::hypot(std::abs(hang.x) + picture->size().x * 0.5f,
                                        std::abs(hang.y) + picture->size().y * 0.5f);
        reach = std::max(reach, std::abs(arm->transform().localPosition().x) + corner);
    }
    // The absolute value keeps the result positive for a rig mirrored by a negative scale. The
    // root's own scale is left out, so callers apply it themselves.
    return reach * std::abs(rig->transform().localScale().x);
}

}  // namespace cardmath
