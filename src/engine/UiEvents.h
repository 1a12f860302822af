#pragma once

#include <map>
#include <vector>

#include "InputEvent.h"
#include "Ref.h"
#include "Vector.h"

namespace engine {

class Component;
class GameObject;
class Graphic;
class PointerHandler;

// The UI's side of input: finds the topmost raycast-target graphic under a pointer, sends
// press, release, click and drag to the nearest handler above it, and keeps the keyboard focus
// (typed text and keys go to the focused handler).
class UiEvents {
public:
    // The topmost active raycast-target graphic at the screen point (origin bottom-left).
    static Graphic* Raycast(Vec2 screen);
    // The nearest component up from the object that handles pointer events (drags only).
    static Component* FindHandler(GameObject* from, bool forDrag);
    // True when the pointer (mouse, or any touch) is over a raycast-target graphic.
    static bool IsPointerOverUI();

    void Process(const std::vector<InputEvent>& events, int screenHeight);
    GameObject* selected() const;
    // Moves the keyboard focus to the handler (null: none), deselecting the one before.
    void Select(Component* handler);
    // Drops the focus if the handler has it.
    void Deselect(Component* handler);
    void Clear();
    float dragThreshold() const { return m_dragThreshold; }

private:
    struct Press {
        Ref<Component> handler;
        Ref<Component> dragHandler;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };

    void Down(int pointerId, Vec2 p);
    void Move(int pointerId, Vec2 p);
    void Up(int pointerId, Vec2 p, bool cancelled);

    std::map<int, Press> m_presses;
    Ref<Component> m_selected;
    float m_dragThreshold = 10;
};

}  // namespace engine
