#pragma once

#include <memory>
#include <string>

#include "Color.h"
#include "Text.h"
#include "Vector.h"

namespace engine {

class Button;
class GameObject;
class Image;
struct Sprite;

// The few calls every screen builder makes, so scenes and panels read as their layout:
//
//     GameObject* panel = UiBuilder::Place("Panel", canvas, 40, 300, 688, 400);
//     UiBuilder::AddImage(panel, Color::white());
//     UiBuilder::AddText(UiBuilder::Child("Title", panel), "잘했어요!", 40);
//     UiBuilder::AddButton(UiBuilder::Place("BtnNext", panel, 400, 300, 220, 90), "다음 단계");
//
// Units are the canvas's reference units (768 x 1024 portrait); y grows downwards from the
// parent's top edge, as layouts are drawn on paper.
class UiBuilder {
public:
    // A UI object under parent (null: the scene root) with a default rect.
    static GameObject* Child(const std::string& name, GameObject* parent);
    // A UI object placed by its top-left corner inside parent. Directly on a canvas the
    // 768-unit-wide layout is centred, so a landscape screen shows it in the middle.
    static GameObject* Place(const std::string& name, GameObject* parent, float x, float y,
                             float width, float height);
    // A UI object of the given size centred at `at` from the parent's centre (y up), as
    // round things and panels are placed.
    static GameObject* Centred(const std::string& name, GameObject* parent, Vec2 at, Vec2 size);
    // Moves an existing UI object (null: nothing) to `at` of its anchors and scales it, as a
    // layout for the orientation places a built part.
    static void MoveTo(GameObject* object, Vec2 at, float scale);
    // A UI object that fills its parent.
    static GameObject* Stretch(const std::string& name, GameObject* parent);

    // A text on object; fontSize 0 keeps the default.
    static Text* AddText(GameObject* object, const std::string& text, int fontSize = 0,
                         TextAnchor alignment = TextAnchor::MiddleCenter,
                         Color color = Text::kDefaultColor);
    // An image on object: a sprite tinted by color, or a plain colour box without one.
    static Image* AddImage(GameObject* object, Color color = Color::white(),
                           std::shared_ptr<const Sprite> sprite = nullptr);
    // An image, a button and a "Text" child filling it with the caption, centred, on object.
    static Button* AddButton(GameObject* object, const std::string& caption);
};

}  // namespace engine
