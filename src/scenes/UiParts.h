#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Object;
struct Sprite;
}  // namespace engine

namespace cardmath::ui {

// The app's screens on top of engine::UiBuilder: objects placed by an anchor of their parent
// (the screens lay out from centres and edges in both orientations), the app's sprites and
// colours, canvases per orientation.
inline constexpr engine::Color kInk = engine::Color::FromBytes(40, 50, 90);

// A UI object anchored and pivoted at `anchor` (0..1 of the parent), `at` from there.
engine::GameObject* Place(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                          engine::Vec2 at, engine::Vec2 size);
// A UI object centred in its parent, `at` from the centre.
engine::GameObject* Centred(const char* name, engine::GameObject* parent, engine::Vec2 at,
                            engine::Vec2 size);
// A UI object covering its parent.
engine::GameObject* Fill(const char* name, engine::GameObject* parent);
// A sprite of "Images/UI" (panel, button, star, ...), cached.
std::shared_ptr<const engine::Sprite> UiSprite(const std::string& name);
// An image on the object: the tint, and a sprite of "Images/UI" when named.
engine::Image* Paint(engine::GameObject* go, engine::Color color, const char* uiSprite = nullptr);
// A child "Text" covering the object.
engine::Text* Label(engine::GameObject* go, const std::string& text, int size,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                    engine::Color color = kInk);
// A button with a caption; `onClick` runs while `owner` lives.
engine::Button* TextButton(const char* name, engine::GameObject* parent, engine::Vec2 at,
                           engine::Vec2 size, const std::string& caption, int fontSize,
                           const engine::Object* owner, std::function<void()> onClick,
                           engine::Color back = engine::Color::white());
// A one-line input field with a light box and left-aligned text.
engine::InputField* Field(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                          engine::Vec2 at, engine::Vec2 size, int fontSize);
// A root canvas for the orientation: 768 x 1024 reference units in portrait, 1024 x 768 in
// landscape, matched on the short side.
engine::GameObject* MakeCanvas(const char* name, bool portrait);
// Gives an existing canvas the reference of the orientation.
void FitCanvas(engine::GameObject* canvas, bool portrait);
// The scene's camera with the app's background colour.
engine::GameObject* MakeCamera();

}  // namespace cardmath::ui
