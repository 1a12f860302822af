/*
 * Drives one world-space picture made of stacked sprites, together with a canvas label that tracks
 * it on screen. Create wires up the parts, sounds and label and leaves them hidden; InitSprite
 * then supplies the pictures and returns the parts to their hidden state, ready for the Show
 * methods. Those methods share one scaling routine, so a part is hidden by scale 0 and not by
 * deactivation. While the label is active, LateUpdate derives its place and size from the picture.
 * The label hangs under another parent, so disabling or destroying the picture has to be passed on
 * to it explicitly.
 */
#include "courses/visuals/ObjectSprite2.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

#include <cmath>

namespace cardmath {

namespace {

constexpr float kLabelPixels = 100;  // the label's own size before it is fitted to the picture

std::shared_ptr<const engine::Sprite> UiPicture(const char* name) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                    name);
}

std::shared_ptr<engine::AudioClip> UiSound(const char* name) {
    return MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>("Audios/UI", name);
}

// The part starts at scale 0, which is this class's hidden state, so a later pop can grow it
// without activating anything. Higher orders draw on top: grey 1, colour 2, cross-out 3.
engine::GameObject* Part(const char* name, engine::GameObject* parent, int order) {
    engine::GameObject* part = engine::GameObject::Create(name, parent);
    part->AddComponent<engine::SpriteRenderer>()->set_sortingOrder(order);
    part->transform().set_localScale({0, 0, 1});
    return part;
}

// Gives null for a part that has been destroyed, so callers that may run late test the result.
engine::SpriteRenderer* Renderer(const engine::Ref<engine::GameObject>& part) {
    return part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// The finished object is returned inactive and the caller has to activate it. labelRoot must
// itself carry a Canvas component, because LateUpdate looks for one on the label's direct parent
// and leaves the label unplaced without it.
ObjectSprite2* ObjectSprite2::Create(engine::GameObject* parent, engine::GameObject* labelRoot) {
    engine::GameObject* object = engine::GameObject::Create("ArraySprite", parent);
    object->set_tag("ArraySprite");
    object->AddComponent<engine::AudioSource>();
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->set_isTrigger(true);
    auto* sprite = object->AddComponent<ObjectSprite2>();
    sprite->audioSource = object->GetComponent<engine::AudioSource>();
    sprite->graySprite = Part("graySprite", object, 1);
    sprite->colorSprite = Part("colorSprite", object, 2);
    sprite->substractSymbol = Part("substractSymbol", object, 3);
    Renderer(sprite->substractSymbol)->set_sprite(UiPicture("cross"));

    engine::GameObject* label = engine::GameObject::CreateUI("canvas", labelRoot);
    label->rectTransform()->set_size({kLabelPixels, kLabelPixels});
    // A light plate keeps the number readable over any picture.
    auto* plate = engine::GameObject::CreateUI("plate", label)->AddComponent<engine::Image>();
    plate->rectTransform()->set_size({kLabelPixels * 0.8f, kLabelPixels * 0.8f});
    plate->set_sprite(UiPicture("dot"));
    plate->set_color(engine::Color{1, 1, 1, 0.85f});
    plate->set_raycastTarget(false);
    auto* ring = engine::GameObject::CreateUI("circle", label)->AddComponent<engine::Image>();
    ring->rectTransform()->set_size({kLabelPixels, kLabelPixels});
    ring->set_sprite(UiPicture("ring"));
    ring->set_color(engine::Color::FromBytes(229, 57, 53));
    ring->set_raycastTarget(false);
    auto* number = engine::GameObject::CreateUI("text", label)->AddComponent<engine::Text>();
    number->rectTransform()->set_size({kLabelPixels, kLabelPixels});
    number->set_alignment(engine::TextAnchor::MiddleCenter);
    number->set_fontSize(52);
    number->set_color(engine::Color::FromBytes(40, 40, 40));
    // Stays off until SetText or ShowIndecator turns it on; LateUpdate does no work for it before
    // that.
    label->SetActive(false);
    sprite->canvas = label;
    sprite->circle = ring;
    sprite->text = number;

    sprite->displayClip = UiSound("pop");
    sprite->hideClip = UiSound("pop");
    sprite->displaySubSymbolClip = UiSound("tick");
    sprite->enterBoxAudio = UiSound("box");
    object->SetActive(false);
    return sprite;
}

// Can be called again on a used object: parts go back to hidden, so a Show call must follow before
// the new pictures can be seen.
void ObjectSprite2::InitSprite(std::shared_ptr<const engine::Sprite> graysp,
                               std::shared_ptr<const engine::Sprite> colorsp) {
    if (auto* r = Renderer(graySprite))
        r->set_sprite(std::move(graysp));
    if (auto* r = Renderer(colorSprite))
        r->set_sprite(std::move(colorsp));
    for (auto* part : {graySprite.get(), colorSprite.get(), substractSymbol.get()}) {
        if (!part)
            continue;
        // A tween still running would go on writing its own scale over the reset below.
        engine::Tweens::Kill(part);
        part->transform().set_localScale({0, 0, 1});
    }
    // The collider covers the picture, so a tap anywhere on it is heard.
    const float width = GetSpriteWidth();
    // Measured after the pictures are set, since the width comes from them. The width serves for
    // both sides, so the area is square whatever the picture's height.
    if (auto* collider = GetComponent<engine::BoxCollider2D>())
        collider->set_size({width, width});
}

// Shared by the three Show methods. The immediate form sets the end scale silently; the animated
// one takes 0.1 s and plays a sound.
void ObjectSprite2::ShowPart(engine::GameObject* part, bool isShow, bool isImmediately,
                             const std::shared_ptr<engine::AudioClip>& showClip,
                             const std::shared_ptr<engine::AudioClip>& hideSound) {
    if (!part)
        return;
    // Stops an opposite animation first, so a quick show and hide cannot fight over the same
    // scale.
    engine::Tweens::Kill(part);
    const float to = isShow ? 1.0f : 0.0f;
    if (isImmediately) {
        part->transform().set_localScale({to, to, 1});
        return;
    }
    auto tween = engine::Tweens::Scale(part, {to, to, 1}, 0.1f);
    if (isShow)
        tween.SetEase(engine::Ease::OutElastic);
    // Either clip may be null; PlayAudio then returns and leaves a sound already playing alone.
    PlayAudio(isShow ? showClip : hideSound);
}

void ObjectSprite2::ShowGraySprite(bool isShow, bool isImmediately) {
    ShowPart(graySprite.get(), isShow, isImmediately, displayClip, hideClip);
}

void ObjectSprite2::ShowColorSprite(bool isShow, bool isImmediately) {
    ShowPart(colorSprite.get(), isShow, isImmediately, displayClip, hideClip);
}

// Removing the cross-out mark is silent, hence the null hide sound.
void ObjectSprite2::ShowSubSymbol(bool isShow, bool isImmediately) {
    ShowPart(substractSymbol.get(), isShow, isImmediately, displaySubSymbolClip, nullptr);
}

// Also switches the label on, so no ShowIndecator call is needed afterwards. The ring can be left
// out while the number stays.
void ObjectSprite2::SetText(const std::string& str, bool isShowCircle) {
    if (canvas)
        canvas->SetActive(true);
    if (text)
        text->set_text(str);
    if (circle)
        circle->gameObject()->SetActive(isShowCircle);
}

// Toggles the label as a whole and keeps its last text and ring setting.
void ObjectSprite2::ShowIndecator(bool isShow) {
    if (canvas)
        canvas->SetActive(isShow);
}

// The doubling is picked up by the next LateUpdate and lasts until OnDisable sets the factor back
// to 1.
void ObjectSprite2::EnlargeCanvas() {
    m_canvasScale = 2;
}

// Reads the renderer's size and not the part's scale, so it gives the full width even while the
// part is hidden at scale 0.
float ObjectSprite2::GetSpriteWidth() const {
    for (auto* part : {colorSprite.get(), graySprite.get()})
        if (auto* r = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr)
            if (r->sprite())
                return r->size().x;
    return 0;
}

// One source serves all the sounds of this picture, so a new clip cuts off the one before it.
void ObjectSprite2::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!audioSource || !clip)
        return;
    audioSource->Stop();
    audioSource->set_clip(clip);
    audioSource->Play();
}

void ObjectSprite2::LateUpdate() {
    // The label sits on the picture's upper left corner, sized with the picture.
    if (!canvas || !canvas->activeSelf())
        return;
    const engine::Camera* camera = engine::Camera::main();
    const auto* root =
        canvas->parent() ? canvas->parent()->GetComponent<engine::Canvas>() : nullptr;
    if (!camera || !root)
        return;
    // The absolute value keeps the size positive for a picture mirrored by a negative x scale.
    const float size = GetSpriteWidth() * std::abs(transform().lossyScale().x);
    // A picture 2 units wide puts the label's centre 0.6 units left of and 0.6 above the picture's
    // centre.
    const engine::Vec3 corner = transform().position() + engine::Vec3{-0.3f, 0.3f, 0} * size;
    const engine::Vec3 screen = camera->WorldToScreenPoint(corner);
    auto* rt = canvas->rectTransform();
    rt->set_position({screen.x, screen.y, 0});
    // World units become screen pixels, and the label takes 42% of the picture's width. A picture
    // 200 pixels wide gives 84 pixels, or 168 when enlarged.
    const float pixels = size / camera->unitsPerPixel() * 0.42f * m_canvasScale;
    // The canvas multiplies its children by its scale factor, so that is divided out here. With a
    // factor of 1, 84 pixels become scale 0.84; with a factor of 2, 0.42.
    const float scale = pixels / kLabelPixels / root->scaleFactor();
    rt->set_localScale({scale, scale, 1});
}

// Clears per-use state, so an object that is switched on again starts with a normal-sized, hidden
// label.
void ObjectSprite2::OnDisable() {
    m_canvasScale = 1;
    if (canvas)
        canvas->SetActive(false);
}

// The label is not a child of this object and would otherwise stay behind on its canvas.
void ObjectSprite2::OnDestroy() {
    if (canvas)
        engine::GameObject::Destroy(canvas.get());
}

// The box's trigger area carries the "Box" tag; other colliders make no sound.
void ObjectSprite2::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag("Box"))
        PlayAudio(enterBoxAudio);
}

}  // namespace cardmath
