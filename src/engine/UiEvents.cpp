/*
 * Turns a batch of input events into calls on UI components. Process maps each pointer event to
 * Down, Move or Up with a pointer id. Down finds the graphic with Raycast, climbs from it with
 * FindHandler and stores the handlers in m_presses, where Move and Up look them up by the same id;
 * without a stored press they do nothing. Down also moves the focus through Select, and m_selected
 * decides who gets text and keys.
 */
#include "UiEvents.h"

#include "Canvas.h"
#include "CanvasGroup.h"
#include "GameObject.h"
#include "Graphic.h"
#include "Input.h"
#include "PointerHandler.h"
#include "RectMask2D.h"
#include "RectTransform.h"

namespace engine {

namespace {
// Graphics under a group that lets taps through, or outside their mask, are skipped.
void Walk(GameObject& o, Vec2 p, Graphic*& hit, bool blocks) {
    if (!o.activeInHierarchy() || o.isDestroying())
        return;
    // blocks is this call's own copy: a group turns it off for its object and everything below,
    // and a group further down can't turn it on again.
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts())
            blocks = false;
    if (o.GetComponent<RectMask2D>()) {
        Rect clip;
        if (RectMask2D::ClipOf(o, clip) && !clip.Contains(p))
            return;
    }
    // Each match overwrites hit, so the last one in the walk wins: a child beats its parent, a
    // later sibling an earlier one, and a later root canvas an earlier canvas.
    if (RectTransform* rt = o.rectTransform(); rt && blocks)
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->raycastTarget() && g->isActiveAndEnabled() && rt->ContainsWorldPoint(p))
                hit = g;
    for (const auto& child : o.children())
        Walk(*child, p, hit, blocks);
}

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

PointerEventData Data(int pointerId, Vec2 p, Vec2 press, Vec2 delta) {
    return {pointerId, p, press, delta};
}
}  // namespace

Graphic* UiEvents::Raycast(Vec2 screen) {
    Graphic* hit = nullptr;
    for (Canvas* canvas : Canvas::RootCanvases())
        Walk(*canvas->gameObject(), screen, hit, true);
    return hit;
}

// The search starts at the object itself, and the first match in component order wins. With
// forDrag, handlers that don't want drags are passed over, so one press can have a click handler
// and, further up, a different drag handler.
Component* UiEvents::FindHandler(GameObject* from, bool forDrag) {
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (PointerHandler* h = AsHandler(c.get());
                h && c->isActiveAndEnabled() && (!forDrag || h->WantsDrag()))
                return c.get();
    return nullptr;
}

bool UiEvents::IsPointerOverUI() {
    if (Raycast(Input::mousePosition().xy()))
        return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Raycast(Input::GetTouch(i).position))
            return true;
    return false;
}

GameObject* UiEvents::selected() const {
    Component* c = m_selected.get();
    return c ? c->gameObject() : nullptr;
}

// Sends no OnPointerUp, OnEndDrag or OnDeselect; later moves and releases of the forgotten
// pointers find no press and are ignored.
void UiEvents::Clear() {
    m_presses.clear();
    m_selected.reset();
}

void UiEvents::Select(Component* handler) {
    Component* old = m_selected.get();
    PointerHandler* next = AsHandler(handler);
    // A handler that doesn't want focus still takes it from the old one: nobody has it afterwards.
    if (next && !next->WantsFocus())
        handler = nullptr;
    if (old == handler)
        return;
    // Set before the callbacks, so selected() already gives the new state inside them.
    m_selected = handler;
    if (PointerHandler* h = AsHandler(old))
        h->OnDeselect();
    if (PointerHandler* h = AsHandler(handler))
        h->OnSelect();
}

void UiEvents::Deselect(Component* handler) {
    if (handler && m_selected.get() == handler)
        Select(nullptr);
}

void UiEvents::Down(int pointerId, Vec2 p) {
    Graphic* hit = Raycast(p);
    Press press;
    press.pressPosition = press.lastPosition = p;
    if (hit) {
        press.handler = FindHandler(hit->gameObject(), false);
        press.dragHandler = FindHandler(hit->gameObject(), true);
    }
    m_presses[pointerId] = press;
    Select(press.handler.get());
    if (PointerHandler* h = AsHandler(press.handler.get()))
        h->OnPointerDown(Data(pointerId, p, p, {}));
}

void UiEvents::Move(int pointerId, Vec2 p) {
    auto it = m_presses.find(pointerId);
    if (it == m_presses.end())
        return;
    Press& press = it->second;
    const Vec2 delta = p - press.lastPosition;
    press.lastPosition = p;
    PointerHandler* drag = AsHandler(press.dragHandler.get());
    if (!drag)
        return;
    // With the threshold at 10 and a press at (100, 100), a move to (106, 100) only updates
    // lastPosition. The next, to (112, 100), is 12 away: it sends OnBeginDrag and then OnDrag,
    // both with delta (6, 0). From then on dragging stays set, even if the pointer comes back.
    if (!press.dragging && Vec2::Distance(p, press.pressPosition) >= m_dragThreshold) {
        press.dragging = true;
        drag->OnBeginDrag(Data(pointerId, p, press.pressPosition, delta));
    }
    if (press.dragging)
        drag->OnDrag(Data(pointerId, p, press.pressPosition, delta));
}

void UiEvents::Up(int pointerId, Vec2 p, bool cancelled) {
    auto it = m_presses.find(pointerId);
    if (it == m_presses.end())
        return;
    // Copied and erased before the handlers run, so a handler that changes m_presses, say through
    // Clear, can't pull the press away.
    Press press = it->second;
    m_presses.erase(it);
    const auto data = Data(pointerId, p, press.pressPosition, p - press.lastPosition);
    if (PointerHandler* drag = AsHandler(press.dragHandler.get()); drag && press.dragging)
        drag->OnEndDrag(data);
    PointerHandler* h = AsHandler(press.handler.get());
    if (!h)
        return;
    h->OnPointerUp(data);
    // A click needs the release over the same handler, and no drag in between.
    Graphic* hit = cancelled ? nullptr : Raycast(p);
    Component* releaseHandler = hit ? FindHandler(hit->gameObject(), false) : nullptr;
    // A cancelled pointer has no release handler, so it gets OnPointerUp but no click. The last
    // test matters when OnPointerUp leaves the reference empty: null would then equal a null
    // release handler.
    if (releaseHandler == press.handler.get() && !press.dragging && press.handler)
        h->OnPointerClick(data);
}

void UiEvents::Process(const std::vector<InputEvent>& events, int screenHeight) {
    for (const auto& e : events) {
        const Vec2 p = Input::ToScreen(e.position, screenHeight);
        switch (e.type) {
            case InputEventType::PointerDown:
                if (e.button == 0)
                    Down(0, p);
                break;
            case InputEventType::PointerMove:
                Move(0, p);
                break;
            case InputEventType::PointerUp:
                if (e.button == 0)
                    Up(0, p, false);
                break;
            case InputEventType::TouchDown:
                // Touch ids start at 1 because the mouse uses 0: finger 0 becomes pointer 1.
                Down(1 + e.fingerId, p);
                break;
            case InputEventType::TouchMove:
                Move(1 + e.fingerId, p);
                break;
            case InputEventType::TouchUp:
                Up(1 + e.fingerId, p, false);
                break;
            case InputEventType::TouchCancel:
                Up(1 + e.fingerId, p, true);
                break;
            case InputEventType::Text:
                // Read anew for each event, so a press earlier in the batch already redirects this
                // text.
                if (PointerHandler* h = AsHandler(m_selected.get()))
                    h->OnTextInput(e.text);
                break;
            case InputEventType::KeyDown:
                if (PointerHandler* h = AsHandler(m_selected.get()))
                    h->OnKeyDown(e.key);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
