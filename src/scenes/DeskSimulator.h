#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Text;
struct PointerEventData;
}  // namespace engine

namespace cardmath {

class VirtualPad;
struct PlaySceneLayout;

// The desk for people without a mirror and printed cards: a picture of the pad and a tray
// of every card. Cards are dragged from the tray onto the pad, moved on it, turned with the
// round handle on their top edge and dragged off it to take them away. Everything goes to
// the virtual pad, so the camera sees it and the real recogniser reads it. A side panel in
// landscape, a drawer under a handle in portrait, which opens when the course waits for
// cards or for a clear pad and closes over the answer, the cartoon and the result.
class DeskSimulator : public engine::Component {
public:
    static DeskSimulator* Create(engine::GameObject* canvas, std::shared_ptr<VirtualPad> pad,
                                 const PlaySceneLayout& layout);

    // Screen point (pixels, origin bottom-left) to pad millimetres; false off the pad.
    bool ScreenToPad(engine::Vec2 screen, engine::Vec2& padPoint) const;
    // The screen point of a pad point.
    engine::Vec2 PadToScreen(engine::Vec2 padPoint) const;
    // Opens or closes the portrait drawer (the landscape panel is always open).
    void SetOpen(bool open);
    bool isOpen() const { return m_open; }

    std::shared_ptr<VirtualPad> pad;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> padView;
    engine::Ref<engine::GameObject> tray;
    engine::Ref<engine::Text> handleLabel;
    float drawerHeight = 0;

protected:
    void Update() override;

private:
    void BuildTray(float columns);
    void Sync();
    void FollowCourse();
    void OnTrayDrag(int face, const engine::PointerEventData& e, int phase);
    void OnCardDrag(int id, const engine::PointerEventData& e, int phase);
    void OnHandleDrag(int id, const engine::PointerEventData& e);
    engine::GameObject* ViewFor(int id);

    std::map<int, engine::Ref<engine::GameObject>> m_views;  // pad card id → its picture
    engine::Ref<engine::GameObject> m_ghost;
    std::uint64_t m_version = 0;
    bool m_open = true;
    int m_courseWants = -1;  // the drawer state the course's phase asked for last
};

}  // namespace cardmath
