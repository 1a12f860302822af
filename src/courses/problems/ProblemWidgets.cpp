/*
 * Builds small UI pieces out of UiBuilder calls and hands back the object or component, so that
 * the caller can fill in words, colours or handlers. Nothing is kept between calls; pictures come
 * from the shared resource manager. Boxes and icons are taken out of raycasts, so they do not
 * swallow taps meant for something behind them.
 */
#include "courses/problems/ProblemWidgets.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"

namespace cardmath {

namespace {

std::shared_ptr<const engine::Sprite> UiPicture(const std::string& name) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                    name);
}

}  // namespace

engine::GameObject* ProblemWidgets::Box(const std::string& name, engine::GameObject* parent,
                                        engine::Vec2 at, engine::Vec2 size, engine::Color color) {
    // Plain rectangles stay crisp at any size and shape, where a stretched picture would not.
    engine::GameObject* box = engine::UiBuilder::Centred(name, parent, at, size);
    engine::UiBuilder::AddImage(box, kFrame)->set_raycastTarget(false);
    // The inner rectangle is 12 units smaller both ways and centred, which leaves 6 units of the
    // frame colour on each side: a 680 by 500 box gets a 668 by 488 inside.
    engine::GameObject* inside =
        engine::UiBuilder::Centred("Inside", box, {0, 0}, size - engine::Vec2{12, 12});
    engine::UiBuilder::AddImage(inside, color)->set_raycastTarget(false);
    return box;
}

engine::Text* ProblemWidgets::Label(const std::string& name, engine::GameObject* parent,
                                    engine::Vec2 at, engine::Vec2 size, int fontSize,
                                    engine::TextAnchor alignment) {
    // The text starts empty; callers set the words later through the returned component.
    return engine::UiBuilder::AddText(engine::UiBuilder::Centred(name, parent, at, size), "",
                                      fontSize, alignment, kInk);
}

engine::Image* ProblemWidgets::Icon(const std::string& name, engine::GameObject* parent,
                                    engine::Vec2 at, engine::Vec2 size, const std::string& picture,
                                    engine::Color color) {
    auto* image = engine::UiBuilder::AddImage(engine::UiBuilder::Centred(name, parent, at, size),
                                              color, UiPicture(picture));
    // The picture is fitted into size without distortion, so a size of other proportions leaves
    // empty room beside it.
    image->set_preserveAspect(true);
    image->set_raycastTarget(false);
    return image;
}

engine::GameObject* ProblemWidgets::TextButton(const std::string& name, engine::GameObject* parent,
                                               engine::Vec2 at, const std::string& caption,
                                               std::function<void()> onClick) {
    engine::GameObject* go = engine::UiBuilder::Centred(name, parent, at, {200, 76});
    engine::Button* button = engine::UiBuilder::AddButton(go, caption);
    go->GetComponent<engine::Image>()->set_sprite(UiPicture("button"));
    // The caption's text component is looked up among the children; if there is none, only the
    // restyling is skipped and the button still works.
    if (auto* label = go->GetComponentInChildren<engine::Text>()) {
        label->set_fontSize(34);
        label->set_color(kInk);
    }
    button->onClick().AddListener(go, std::move(onClick));
    return go;
}

}  // namespace cardmath
