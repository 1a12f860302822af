/*
 * Creates UI objects with their rects set, and adds text, image and button components to them. The
 * layout calls return the new object and the Add calls the new component, so they can be nested,
 * as AddButton does for its caption. In Place, y runs down from the parent's top; in Centred and
 * MoveTo it runs up from the anchors.
 */
#include "UiBuilder.h"

#include "Button.h"
#include "Canvas.h"
#include "GameObject.h"
#include "Image.h"
#include "RectTransform.h"

namespace engine {

namespace {
constexpr float kReferenceWidth = 768;
}

GameObject* UiBuilder::Child(const std::string& name, GameObject* parent) {
    return GameObject::CreateUI(name, parent);
}

GameObject* UiBuilder::Place(const std::string& name, GameObject* parent, float x, float y,
                             float width, float height) {
    GameObject* object = GameObject::CreateUI(name, parent);
    RectTransform* rect = object->rectTransform();
    const bool onCanvas = parent && parent->GetComponent<Canvas>();
    const float anchorX = onCanvas ? 0.5f : 0.0f;
    rect->SetAnchors({anchorX, 1}, {anchorX, 1});
    rect->set_pivot({0, 1});
    // On a canvas x is measured from the middle: 40 becomes -344, which lies 40 from the left edge
    // at a width of 768 and 339 at 1366. y is negated because rect positions run upwards.
    rect->set_anchoredPosition({onCanvas ? x - kReferenceWidth / 2 : x, -y});
    rect->set_sizeDelta({width, height});
    return object;
}

GameObject* UiBuilder::Centred(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = GameObject::CreateUI(name, parent);
    RectTransform* rect = object->rectTransform();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchoredPosition(at);
    rect->set_sizeDelta(size);
    return object;
}

void UiBuilder::MoveTo(GameObject* object, Vec2 at, float scale) {
    if (!object)
        return;
    // The position counts from the anchors the object already has: top centre for one placed
    // directly on a canvas, the parent's middle for one from Centred. The object must have a
    // RectTransform.
    object->rectTransform()->set_anchoredPosition(at);
    object->transform().set_localScale({scale, scale, 1});
}

GameObject* UiBuilder::Stretch(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::CreateUI(name, parent);
    object->rectTransform()->Stretch();
    return object;
}

Text* UiBuilder::AddText(GameObject* object, const std::string& text, int fontSize,
                         TextAnchor alignment, Color color) {
    auto* label = object->AddComponent<Text>();
    label->set_text(text);
    if (fontSize > 0)
        label->set_fontSize(fontSize);
    label->set_alignment(alignment);
    label->set_color(color);
    return label;
}

Image* UiBuilder::AddImage(GameObject* object, Color color, std::shared_ptr<const Sprite> sprite) {
    auto* image = object->AddComponent<Image>();
    image->set_color(color);
    image->set_sprite(std::move(sprite));
    return image;
}

Button* UiBuilder::AddButton(GameObject* object, const std::string& caption) {
    AddImage(object);
    auto* button = object->AddComponent<Button>();
    AddText(Stretch("Text", object), caption);
    return button;
}

}  // namespace engine
