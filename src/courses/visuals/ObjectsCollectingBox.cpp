/*
 * Assembles a box from layered sprites, opens and closes its lid, and sends pictures into it.
 * EnterBox queues a delayed flight through the mouth to the inside point, and the end of that
 * flight hands the picture back to the generator. isOpened makes repeated open or close calls
 * harmless, while a delayed hide keeps the box visible until the lid is shut. A separate trigger
 * component on the box area bounces the whole box as pictures arrive.
 */
#include "courses/visuals/ObjectsCollectingBox.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"

namespace cardmath {

namespace {

using engine::AnimatedProperty;

// The order decides the layering: the back at -1 lies behind the pictures, whose parts use 1 to 3,
// and the front at 30 and the lid at 31 cover them.
engine::GameObject* Picture(const char* name, engine::GameObject* parent, const char* sprite,
                            int order) {
    engine::GameObject* part = engine::GameObject::Create(name, parent);
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", sprite));
    renderer->set_sortingOrder(order);
    return part;
}

// Builds a clip that turns and shifts the lid together. Angle 0 stands for the closed place (0,
// 0.75) and any other angle for the open place (-1.9, 0.2). So 0 to 100 moves the lid out to the
// left while it turns, and 100 to 0 runs the same way back.
engine::AnimationClip Lid(const char* name, float from, float to) {
    engine::AnimationClip clip{name, 0.3f, {}};
    clip.Track("Lid", AnimatedProperty::LocalEulerAngles, engine::Ease::OutQuad).keys = {
        {0, {0, 0, from}}, {0.3f, {0, 0, to}}};
    clip.Track("Lid", AnimatedProperty::LocalPosition, engine::Ease::OutQuad).keys = {
        {0, {from == 0 ? 0.0f : -1.9f, from == 0 ? 0.75f : 0.2f, 0}},
        {0.3f, {to == 0 ? 0.0f : -1.9f, to == 0 ? 0.75f : 0.2f, 0}}};
    return clip;
}

}  // namespace

ObjectsCollectingBox* ObjectsCollectingBox::Create(engine::GameObject* parent,
                                                   ArrayObjectsGenerator2* generator) {
    engine::GameObject* root = engine::GameObject::Create("ObjectsCollectingBox", parent);
    // Behind the pictures, so they drop in between the back and the front.
    engine::GameObject* back = Picture("box_back", root, "box-back", -1);
    engine::GameObject* lid = Picture("Lid", back, "box-lid", 31);
    lid->transform().set_localPosition({0, 0.75f, 0});
    engine::GameObject* front = Picture("box_front", root, "box-front", 30);
    front->SetActive(false);

    // The clips name their target "Lid", so the player sits on the back part, which is the lid's
    // parent.
    auto* lidPlayer = back->AddComponent<engine::Animation>();
    lidPlayer->AddClip(Lid("open", 0, 100));
    lidPlayer->AddClip(Lid("close", 100, 0));
    auto* lidStates = back->AddComponent<engine::Animator>();
    lidStates->AddTransition("*", "open", {{"open", true}});
    lidStates->AddTransition("*", "close", {{"close", true}});
    // State names and clip names must stay equal, because the entered state's name is used
    // directly to pick the clip.
    lidStates->onStateEntered().AddListener(
        lidPlayer, [lidPlayer](const std::string& state) { lidPlayer->Play(state); });

    // The empty track path targets the root itself, so back, front and lid squash together: wide
    // and low first, then slightly tall, then back to normal.
    auto* bounce = root->AddComponent<engine::Animation>();
    engine::AnimationClip clip{"bounce", 0.3f, {}};
    clip.Track("", AnimatedProperty::LocalScale, engine::Ease::OutQuad).keys = {
        {0, {1, 1, 1}}, {0.08f, {1.08f, 0.9f, 1}}, {0.2f, {0.96f, 1.04f, 1}}, {0.3f, {1, 1, 1}}};
    bounce->AddClip(clip);

    auto* box = root->AddComponent<ObjectsCollectingBox>();
    box->box_back = back;
    box->box_front = front;
    box->enterPoint = engine::GameObject::Create("enterPoint", root);
    box->enterPoint->transform().set_localPosition({0, 1.9f, 0});
    box->inPoint = engine::GameObject::Create("inPoint", root);
    box->inPoint->transform().set_localPosition({0, -0.2f, 0});
    box->arrayObjectsGenerator = generator;

    engine::GameObject* area = engine::GameObject::Create("BoxArea", root);
    // ObjectSprite2 looks for this tag to play its entry sound; the component added below handles
    // the bounce for the same contact.
    area->set_tag("Box");
    area->transform().set_localPosition({0, 0.3f, 0});
    auto* trigger = area->AddComponent<engine::BoxCollider2D>();
    trigger->set_isTrigger(true);
    trigger->set_size({2.2f, 1.2f});
    area->AddComponent<EnterBoxEnvent>()->box = root;
    root->SetActive(false);
    return box;
}

// A box reopened shortly after closing still has a hide pending, which would switch it off while
// in use, so that call is cancelled first.
void ObjectsCollectingBox::OpenBox() {
    if (isOpened)
        return;
    // The box is only on screen while it is used.
    CancelAfter(m_hide);
    // Must come before the trigger, so that the lid's animator is on an active object when it is
    // told to open.
    gameObject()->SetActive(true);
    if (box_back)
        if (auto* states = box_back->GetComponent<engine::Animator>())
            states->SetTrigger("open");
    if (box_front)
        box_front->SetActive(true);
    isOpened = true;
}

void ObjectsCollectingBox::CloseBox() {
    if (!isOpened)
        return;
    if (box_back)
        if (auto* states = box_back->GetComponent<engine::Animator>())
            states->SetTrigger("close");
    if (box_front)
        box_front->SetActive(false);
    isOpened = false;
    // The 0.4 s outlast the 0.3 s closing clip, so the lid is seen to shut before the box
    // disappears.
    m_hide = After(0.4, [this] { gameObject()->SetActive(false); });
}

// Different delays let several pictures follow one another. The picture is held by a reference
// that is tested again at each stage, since it may be destroyed while waiting or flying.
void ObjectsCollectingBox::EnterBox(engine::GameObject* obj, float delay) {
    engine::Ref<engine::GameObject> picture(obj);
    m_flights.push_back(After(delay, [this, picture] {
        if (!picture || !enterPoint || !inPoint)
            return;
        // The two points are read when the flight starts, not when it is queued, so a box moved
        // during the delay is still hit.
        engine::Tweens::MovePath(
            picture.get(), {enterPoint->transform().position(), inPoint->transform().position()},
            enterDuration, engine::PathType::CatmullRom)
            .OnComplete(engine::Bind(this, [this, picture] {
                if (picture)
                    EnterCompleted(picture.get());
            }));
    }));
}

// Cancels the waiting calls and does not touch a movement already under way, which can still end
// in EnterCompleted.
void ObjectsCollectingBox::CancelFlights() {
    for (DelayedCallId id : m_flights)
        CancelAfter(id);
    m_flights.clear();
}

void ObjectsCollectingBox::EnterCompleted(engine::GameObject* obj) {
    if (arrayObjectsGenerator)
        arrayObjectsGenerator->EnterBoxCompleted(obj);
}

void EnterBoxEnvent::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("ArraySprite") || !box)
        return;
    if (auto* bounce = box->GetComponent<engine::Animation>()) {
        // Stopping first makes the bounce start again from its first key when pictures arrive less
        // than 0.3 s apart.
        bounce->Stop();
        bounce->Play("bounce");
    }
}

}  // namespace cardmath
