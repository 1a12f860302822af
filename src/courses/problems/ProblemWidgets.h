#pragma once

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/Vector.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace cardmath {

// The few UI pieces the question panels are built from, each centred at a point of its
// parent in canvas units.
struct ProblemWidgets {
    static constexpr engine::Color kInk = engine::Color::FromBytes(40, 50, 90);
    static constexpr engine::Color kFrame = engine::Color::FromBytes(255, 200, 100);

    // A box of the given colour in a thin frame.
    static engine::GameObject* Box(const std::string& name, engine::GameObject* parent,
                                   engine::Vec2 at, engine::Vec2 size, engine::Color color);
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size, int fontSize, engine::TextAnchor alignment);
    // A picture from "Images/UI".
    static engine::Image* Icon(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size, const std::string& picture, engine::Color color);
    // A button with a caption; onClick runs on every click.
    static engine::GameObject* TextButton(const std::string& name, engine::GameObject* parent,
                                          engine::Vec2 at, const std::string& caption,
                                          std::function<void()> onClick);
};

}  // namespace cardmath
