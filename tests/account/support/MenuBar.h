#pragma once

namespace engine {
class GameObject;
}

namespace cardmath::account::test {

// The account bar in a menu-like scene: the canvas with its panel layers, the framework's
// engine, the bar (built, hidden until shown) at its place at the top right. Returns the bar.
engine::GameObject* BuildMenuBar();

}  // namespace cardmath::account::test
