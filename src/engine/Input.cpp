/*
 * Turns one frame's platform events into state that can be polled until the next frame. BeginFrame
 * clears the one-frame flags, the typed text and the finished touches, then applies the events in
 * order; a press and release in one batch leave both edge flags set and the button up. Held
 * buttons, held keys and live touches carry over between frames. One finger at a time also drives
 * button 0 and the mouse position.
 */
#include "Input.h"

#include <algorithm>

namespace engine {

namespace {
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}
}  // namespace

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && s_button[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && s_buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && s_buttonUp[b];
}

Touch Input::GetTouch(int index) {
    // A bad index gives a default Touch, whose phase is Began, so test the count and not the
    // phase.
    if (index < 0 || index >= touchCount())
        return {};
    return s_touches[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    return s_key[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return s_keyDown[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return s_keyUp[KeyIndex(key)];
}

// Held buttons and keys are dropped without an up edge. s_mouseFinger may keep its old value, as
// it is read only while s_fingerOnMouse is set.
void Input::Reset() {
    s_mouse = {};
    std::fill(std::begin(s_button), std::end(s_button), false);
    std::fill(std::begin(s_buttonDown), std::end(s_buttonDown), false);
    std::fill(std::begin(s_buttonUp), std::end(s_buttonUp), false);
    std::fill(std::begin(s_key), std::end(s_key), false);
    std::fill(std::begin(s_keyDown), std::end(s_keyDown), false);
    std::fill(std::begin(s_keyUp), std::end(s_keyUp), false);
    s_anyKeyDown = false;
    s_inputString.clear();
    s_touches.clear();
    s_fingerOnMouse = false;
}

// Raises an edge only when the held state changes, so a second press of a button already down, say
// by mouse and finger together, gives no new down edge.
void Input::Press(int button, bool down) {
    if (!ValidButton(button))
        return;
    if (down && !s_button[button])
        s_buttonDown[button] = true;
    if (!down && s_button[button])
        s_buttonUp[button] = true;
    s_button[button] = down;
}

void Input::BeginFrame(const std::vector<InputEvent>& events, int screenHeight) {
    // s_button and s_key are left out here, so a held key still reads as held in a frame without
    // events.
    std::fill(std::begin(s_buttonDown), std::end(s_buttonDown), false);
    std::fill(std::begin(s_buttonUp), std::end(s_buttonUp), false);
    std::fill(std::begin(s_keyDown), std::end(s_keyDown), false);
    std::fill(std::begin(s_keyUp), std::end(s_keyUp), false);
    s_anyKeyDown = false;
    s_inputString.clear();
    // Ended touches are gone; the rest stand still until an event moves them.
    std::erase_if(s_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    for (const auto& e : events) {
        // In a window 600 high, y 100 from the top becomes 500 from the bottom.
        const Vec2 p = ToScreen(e.position, screenHeight);
        switch (e.type) {
            case InputEventType::PointerDown:
                s_mouse = p;
                Press(e.button, true);
                break;
            case InputEventType::PointerMove:
                s_mouse = p;
                break;
            case InputEventType::PointerUp:
                s_mouse = p;
                Press(e.button, false);
                break;
            case InputEventType::TouchDown: {
                // A repeated down replaces the finger's old entry, which keeps ids unique for the
                // search below.
                std::erase_if(s_touches, [&](const Touch& t) { return t.fingerId == e.fingerId; });
                s_touches.push_back({e.fingerId, p, {}, TouchPhase::Began});
                // A touch that ended this frame no longer holds the button.
                if (!s_fingerOnMouse || s_mouseFinger == e.fingerId) {
                    // The holding finger may land here again without an up; the button is then
                    // still down and Press raises no second edge.
                    s_fingerOnMouse = true;
                    s_mouseFinger = e.fingerId;
                    s_mouse = p;
                    Press(0, true);
                }
                break;
            }
            case InputEventType::TouchMove:
            case InputEventType::TouchUp:
            case InputEventType::TouchCancel: {
                auto it = std::find_if(s_touches.begin(), s_touches.end(),
                                       [&](const Touch& t) { return t.fingerId == e.fingerId; });
                if (it == s_touches.end())
                    break;
                // Adds up over the frame and must run before the position is replaced: moves from
                // x 10 to 14 to 20 give 4 + 6 = 10.
                it->deltaPosition += p - it->position;
                it->position = p;
                const bool primary = s_fingerOnMouse && it->fingerId == s_mouseFinger;
                if (e.type == InputEventType::TouchMove) {
                    // Began outlasts a move in the same frame, so code polling once a frame still
                    // sees the touch start.
                    if (it->phase != TouchPhase::Began)
                        it->phase = TouchPhase::Moved;
                } else {
                    // The entry stays listed until the next BeginFrame, so the end can be polled.
                    // A touch that starts and ends within one batch shows only its end.
                    it->phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended
                                                                  : TouchPhase::Canceled;
                }
                if (primary) {
                    s_mouse = p;
                    if (e.type != InputEventType::TouchMove) {
                        Press(0, false);
                        // The next finger to go down takes the button; one already on the screen
                        // does not.
                        s_fingerOnMouse = false;
                    }
                }
                break;
            }
            case InputEventType::KeyDown: {
                const int k = KeyIndex(e.key);
                // Index 0 and values past the table are ignored, which also keeps the array access
                // in range.
                if (k <= 0 || k >= kKeys)
                    break;
                // Repeated downs of a held key raise no new edge.
                if (!s_key[k])
                    s_keyDown[k] = true, s_anyKeyDown = true;
                s_key[k] = true;
                break;
            }
            case InputEventType::KeyUp: {
                const int k = KeyIndex(e.key);
                if (k <= 0 || k >= kKeys)
                    break;
                // An up without a recorded press, as after Reset, raises no edge.
                if (s_key[k])
                    s_keyUp[k] = true;
                s_key[k] = false;
                break;
            }
            case InputEventType::Text:
                s_inputString += e.text;
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
