#pragma once

#include <string>

#include "KeyCode.h"
#include "Vector.h"

namespace engine {

enum class InputEventType {
    PointerDown,  // mouse button pressed at position
    PointerMove,  // mouse moved to position
    PointerUp,    // mouse button released at position
    TouchDown,    // finger fingerId touched at position
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    Text,  // typed text (UTF-8) for the focused input field
    FocusGained,
    FocusLost,
    Resize,       // the window is now width x height pixels
    QuitRequest,  // the window was closed
};

// One thing that happened at the platform. Positions are window pixels with the origin at the
// top-left corner, y down (what windowing systems report); the engine turns them into its
// bottom-left screen coordinates.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;
    int button = 0;  // 0 left, 1 right, 2 middle
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    std::string text;
    int width = 0;
    int height = 0;

    static InputEvent Of(InputEventType type, Vec2 position = {}) {
        InputEvent e;
        e.type = type;
        e.position = position;
        return e;
    }
};

}  // namespace engine
