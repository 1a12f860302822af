/*
 * Builds the screens' UI objects from engine::UiBuilder calls and engine components. Place sets
 * the position, Centred narrows it to the parent's middle, and TextButton and Field start from
 * these two and add their image, text and behaviour. Named sprites all pass through UiSprite and
 * so through the resource manager. Canvases and the camera are created without a parent.
 */
#include "scenes/UiParts.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace cardmath::ui {

using engine::GameObject;
using engine::Vec2;

GameObject* Place(const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject* go = engine::UiBuilder::Child(name, parent);
    auto* rt = go->rectTransform();
    // Both anchors are the same point, so sizeDelta below is the object's real size and does not
    // follow the parent's.
    rt->SetAnchors(anchor, anchor);
    // Pivot and anchor coincide, so a zero `at` sits flush: with {1, 1} the top right corners
    // meet, and a negative x moves the object inward.
    rt->set_pivot(anchor);
    rt->set_anchoredPosition(at);
    rt->set_sizeDelta(size);
    return go;
}

GameObject* Centred(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    return Place(name, parent, {0.5f, 0.5f}, at, size);
}

GameObject* Fill(const char* name, GameObject* parent) {
    return engine::UiBuilder::Stretch(name, parent);
}

std::shared_ptr<const engine::Sprite> UiSprite(const std::string& name) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                    name);
}

engine::Image* Paint(GameObject* go, engine::Color color, const char* uiSprite) {
    return engine::UiBuilder::AddImage(go, color, uiSprite ? UiSprite(uiSprite) : nullptr);
}

engine::Text* Label(GameObject* go, const std::string& text, int size, engine::TextAnchor anchor,
                    engine::Color color) {
    return engine::UiBuilder::AddText(Fill("Text", go), text, size, anchor, color);
}

engine::Button* TextButton(const char* name, GameObject* parent, Vec2 at, Vec2 size,
                           const std::string& caption, int fontSize, const engine::Object* owner,
                           std::function<void()> onClick, engine::Color back) {
    GameObject* go = Centred(name, parent, at, size);
    auto* button = engine::UiBuilder::AddButton(go, caption);
    auto* image = go->GetComponent<engine::Image>();
    image->set_color(back);
    image->set_sprite(UiSprite("button"));
    // The caption lives in a child named "Text", the same name Label gives its own.
    if (auto* text = go->Find("Text")->GetComponent<engine::Text>()) {
        text->set_fontSize(fontSize);
        text->set_color(kInk);
    }
    button->onClick().AddListener(owner, std::move(onClick));
    return button;
}

engine::InputField* Field(const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size,
                          int fontSize) {
    GameObject* go = Place(name, parent, anchor, at, size);
    Paint(go, engine::Color::FromBytes(240, 244, 250));
    auto* field = go->AddComponent<engine::InputField>();
    engine::Text* text = Label(go, "", fontSize, engine::TextAnchor::MiddleLeft);
    // The text is stretched over the box, so its sizeDelta is relative: a box 200 wide leaves 188
    // for the text.
    text->rectTransform()->set_sizeDelta({-12, 0});  // a little room inside the box
    field->set_textComponent(text);
    return field;
}

void FitCanvas(GameObject* canvasObject, bool portrait) {
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    canvas->set_referenceResolution(portrait ? Vec2{768, 1024} : Vec2{1024, 768});
    // 0 scales by width, 1 by height. A 1080 x 1920 portrait screen gets 1080 / 768, about 1.41,
    // so it is 768 units wide and about 1365 high; only the long side varies.
    canvas->set_matchWidthOrHeight(portrait ? 0.0f : 1.0f);
}

GameObject* MakeCanvas(const char* name, bool portrait) {
    GameObject* go = GameObject::CreateUI(name);
    go->AddComponent<engine::Canvas>();
    FitCanvas(go, portrait);
    return go;
}

GameObject* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->AddComponent<engine::Camera>()->set_backgroundColor(
        engine::Color::FromBytes(250, 248, 240));
    return go;
}

}  // namespace cardmath::ui
