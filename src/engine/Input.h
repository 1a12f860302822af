#pragma once

#include <string>
#include <vector>

#include "InputEvent.h"
#include "KeyCode.h"
#include "Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// This frame's input: mouse buttons, touches with phases, keys, typed text. Screen positions
// have their origin at the bottom-left, y up. The first finger also drives mouse button 0, as
// the app reads either. Escape is the system back key.
class Input {
public:
    static Vec3 mousePosition() { return {s_mouse.x, s_mouse.y, 0}; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount() { return static_cast<int>(s_touches.size()); }
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown() { return s_anyKeyDown; }
    // Text typed this frame (UTF-8).
    static const std::string& inputString() { return s_inputString; }

    // Applies one frame's platform events (window pixels, origin top-left).
    static void BeginFrame(const std::vector<InputEvent>& events, int screenHeight);
    // Window pixels (top-left origin) to screen coordinates (bottom-left origin).
    static Vec2 ToScreen(Vec2 window, int screenHeight) {
        return {window.x, static_cast<float>(screenHeight) - window.y};
    }
    static void Reset();

private:
    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    static void Press(int button, bool down);

    static inline Vec2 s_mouse;
    static inline bool s_button[kButtons] = {};
    static inline bool s_buttonDown[kButtons] = {};
    static inline bool s_buttonUp[kButtons] = {};
    static inline bool s_key[kKeys] = {};
    static inline bool s_keyDown[kKeys] = {};
    static inline bool s_keyUp[kKeys] = {};
    static inline bool s_anyKeyDown = false;
    static inline std::string s_inputString;
    static inline std::vector<Touch> s_touches;
    // The finger pressing mouse button 0: the first to go down while no other held it.
    static inline bool s_fingerOnMouse = false;
    static inline int s_mouseFinger = 0;
};

}  // namespace engine
