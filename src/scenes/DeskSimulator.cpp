/*
 * Builds the card desk and keeps its pictures in step with the virtual pad. Dragging a card or its
 * handle changes the pad and not the picture: Update notices the pad's new version, and Sync then
 * adds, places, turns or removes pictures to match. Two coordinate systems meet here, pad
 * millimetres with y running down from the top-left corner and screen pixels with y running up,
 * and ScreenToPad and PadToScreen convert between them. In the drawer layout the course's phase
 * also opens and closes the desk through FollowCourse, which shares SetOpen with the handle.
 */
#include "scenes/DeskSimulator.h"

#include <cmath>

#include "cards/CardFace.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/CourseController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/camera/VirtualPad.h"
#include "scenes/PlaySceneLayout.h"

namespace cardmath {

using engine::Color;
using engine::EventTriggerType;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;
using vision::CardFace;

namespace {

constexpr float kPadW = vision::PadSimulator::kPadWidth;
constexpr float kPadH = vision::PadSimulator::kPadHeight;
constexpr float kCardW = 30.0f;  // printed card, mm
constexpr float kCardH = 40.0f;
// Ids are handed out in order and never reused: cards laid by others (a scripted child)
// are found by looking this far past the last id seen.
constexpr int kIdLookAhead = 64;

// Both anchors are the same point, so the box does not stretch with its parent and sizeDelta is
// its real size.
GameObject* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    rt->SetAnchors(anchor, anchor);
    rt->set_pivot(pivot);
    rt->set_anchoredPosition(at);
    rt->set_sizeDelta(size);
    return go;
}

std::shared_ptr<const engine::Sprite> FaceSprite(CardFace face) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/Cards", std::string(vision::CardFaceName(face)));
}

engine::Image* Paint(GameObject* go, Color color, const char* uiSprite = nullptr) {
    auto* image = go->AddComponent<engine::Image>();
    image->set_color(color);
    if (uiSprite)
        image->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
            "Images/UI", uiSprite));
    return image;
}

engine::Text* Label(GameObject* parent, const std::string& text, int size) {
    GameObject* go = GameObject::CreateUI("Text", parent);
    go->rectTransform()->Stretch();
    auto* t = go->AddComponent<engine::Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_alignment(engine::TextAnchor::MiddleCenter);
    t->set_color(Color::FromBytes(40, 50, 90));
    return t;
}

}  // namespace

// A positive deskWidth selects the side panel, otherwise the drawer is built. The two branches
// work out only places and sizes; the pad view and the tray are then made by common code, anchored
// to the panel's top edge for the side panel and to its centre for the drawer.
DeskSimulator* DeskSimulator::Create(GameObject* canvas, std::shared_ptr<VirtualPad> pad,
                                     const PlaySceneLayout& layout) {
    const bool side = layout.deskWidth > 0;
    GameObject* panel = nullptr;
    float padViewH = 0;
    float trayColumns = 0;
    Vec2 padAt, trayAt, traySize;
    if (side) {
        const float w = layout.deskWidth;
        panel = Box("DeskSimulator", canvas, {1, 0.5f}, {1, 0.5f}, {0, 0}, {w, layout.reference.y});
        padViewH = 420;
        padAt = {0, -50};
        trayAt = {0, -50 - padViewH - 16};
        // The tray starts 50 + 420 + 16 = 486 below the panel's top, and with this height it ends
        // 24 above the bottom.
        traySize = {w - 20, layout.reference.y - padViewH - 90};
        trayColumns = 6;
    } else {
        panel = Box("DeskSimulator", canvas, {0.5f, 0}, {0.5f, 0}, {0, 0},
                    {layout.reference.x, layout.drawerHeight});
        padViewH = layout.drawerHeight - 70;
        // Positions here count from the panel's centre. The pad view keeps 40 from the left edge
        // and the tray 30 from the right; the 90 taken off the tray's width covers both margins
        // and a gap of 20 between the two.
        padAt = {-layout.reference.x / 2 + 40 + padViewH * kPadW / kPadH / 2, -10};
        const float trayW = layout.reference.x - padViewH * kPadW / kPadH - 90;
        trayAt = {layout.reference.x / 2 - 30 - trayW / 2, -10};
        traySize = {trayW, layout.drawerHeight - 80};
        trayColumns = 8;
    }
    Paint(panel, Color::FromBytes(222, 205, 178), "panel");
    auto* desk = panel->AddComponent<DeskSimulator>();
    desk->pad = std::move(pad);
    desk->panel = panel;
    // Zero marks the side panel: SetOpen and FollowCourse return at once on it, so that panel
    // stays open.
    desk->drawerHeight = side ? 0 : layout.drawerHeight;

    if (side) {
        GameObject* title = Box("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -6}, {300, 40});
        Label(title, "카드 책상: 끌어다 놓아요", 24);
    } else {
        // The handle's bottom edge sits on the panel's top edge. When the closed drawer slides
        // down by its own height, the handle is left standing at the bottom of the canvas and can
        // still be pressed.
        GameObject* handle = Box("BtnDesk", panel, {1, 1}, {1, 0}, {-16, 0}, layout.drawerHandle);
        Paint(handle, Color::FromBytes(222, 205, 178), "button");
        desk->handleLabel = Label(handle, "카드 책상 ▼", 28);
        handle->AddComponent<engine::Button>()->onClick().AddListener(
            handle, [d = engine::Ref<DeskSimulator>(desk)] {
                if (d)
                    d->SetOpen(!d->isOpen());
            });
    }

    // The width follows from the height and the pad's proportions, so one units-per-millimetre
    // scale, taken from the height, is right for both axes in ViewFor and Sync.
    GameObject* view = Box("PadView", panel, {0.5f, side ? 1.0f : 0.5f}, {0.5f, side ? 1.0f : 0.5f},
                           padAt, {padViewH * kPadW / kPadH, padViewH});
    Paint(view, Color::white());
    desk->padView = view;

    GameObject* tray = Box("Tray", panel, {0.5f, side ? 1.0f : 0.5f}, {0.5f, side ? 1.0f : 0.5f},
                           trayAt, traySize);
    if (!side)
        tray->rectTransform()->set_pivot({0.5f, 0.5f});
    desk->tray = tray;
    // Needs desk->tray in place, since the cells are divided out of its size.
    desk->BuildTray(trayColumns);
    return desk;
}

// Lays the faces out in equal cells, row by row. The column count is a float so that the division
// is not cut to an integer before ceil: 20 faces in 6 columns would give 3.33, hence 4 rows.
void DeskSimulator::BuildTray(float columns) {
    const Vec2 size = tray->rectTransform()->sizeDelta();
    const int rows = static_cast<int>(std::ceil(vision::kCardFaceCount / columns));
    const float cellW = size.x / columns;
    const float cellH = size.y / static_cast<float>(rows);
    // The tighter side of the cell decides, with 6 units left free. A cell of 60 × 100 allows 94
    // by height but 54 * 40 / 30 = 72 by width, so the card becomes 54 × 72.
    const float cardH = std::min(cellH - 6, (cellW - 6) * kCardH / kCardW);
    int i = 0;
    for (CardFace face : vision::AllCardFaces()) {
        // With 6 columns, card 8 lands in column 2 of row 1, both counted from 0.
        const int col = i % static_cast<int>(columns);
        const int row = i / static_cast<int>(columns);
        GameObject* card =
            GameObject::CreateUI(std::string(vision::CardFaceName(face)), tray.get());
        auto* rt = card->rectTransform();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->set_pivot({0.5f, 0.5f});
        rt->set_anchoredPosition(
            {cellW * (static_cast<float>(col) + 0.5f), -cellH * (static_cast<float>(row) + 0.5f)});
        rt->set_sizeDelta({cardH * kCardW / kCardH, cardH});
        auto* image = card->AddComponent<engine::Image>();
        image->set_sprite(FaceSprite(face));
        image->set_preserveAspect(true);
        auto* trigger = card->AddComponent<engine::EventTrigger>();
        const int f = static_cast<int>(face);
        // The numbers 0, 1 and 2 for begin, move and end are what OnTrayDrag tests; OnCardDrag is
        // given the same numbering in ViewFor.
        for (int phase = 0; phase < 3; ++phase) {
            const auto type = phase == 0   ? EventTriggerType::BeginDrag
                              : phase == 1 ? EventTriggerType::Drag
                                           : EventTriggerType::EndDrag;
            trigger->on(type).AddListener(
                this, [this, f, phase](const PointerEventData& e) { OnTrayDrag(f, e, phase); });
        }
        ++i;
    }
}

void DeskSimulator::SetOpen(bool open) {
    if (drawerHeight <= 0)
        return;
    m_open = open;
    panel->rectTransform()->set_anchoredPosition({0, open ? 0.0f : -drawerHeight});
    if (handleLabel)
        handleLabel->set_text(open ? "카드 책상 ▼" : "카드 책상 ▲");
}

// Corner 0 is the bottom left and corner 2 the top right, so y is measured down from the top: a
// point a quarter of the way in from the left and from the top gives kPadW / 4, kPadH / 4. Points
// on the edge count as on the pad. Off the pad the result is false although out has been written;
// without a view or with an empty one out stays as it was.
bool DeskSimulator::ScreenToPad(Vec2 screen, Vec2& out) const {
    if (!padView)
        return false;
    const auto c = padView->rectTransform()->GetWorldCorners();
    const float w = c[2].x - c[0].x;
    const float h = c[2].y - c[0].y;
    if (w <= 0 || h <= 0)
        return false;
    out = {(screen.x - c[0].x) / w * kPadW, (c[2].y - screen.y) / h * kPadH};
    return out.x >= 0 && out.x <= kPadW && out.y >= 0 && out.y <= kPadH;
}

// The inverse of ScreenToPad, without its checks: padView must exist. Points outside the pad are
// converted as well.
Vec2 DeskSimulator::PadToScreen(Vec2 p) const {
    const auto c = padView->rectTransform()->GetWorldCorners();
    return {c[0].x + p.x / kPadW * (c[2].x - c[0].x), c[2].y - p.y / kPadH * (c[2].y - c[0].y)};
}

// Returns the card's picture, building it on first use or when the old one is gone, and null when
// the pad has no such card. The listeners capture the id and not the card, so they ask the pad for
// its current state at the time of the drag.
GameObject* DeskSimulator::ViewFor(int id) {
    auto found = m_views.find(id);
    if (found != m_views.end() && found->second)
        return found->second.get();
    auto card = pad->card(id);
    if (!card)
        return nullptr;
    const float scale = padView->rectTransform()->sizeDelta().y / kPadH;
    GameObject* view = GameObject::CreateUI("Card" + std::to_string(id), padView.get());
    auto* rt = view->rectTransform();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta({kCardW * scale, kCardH * scale});
    view->AddComponent<engine::Image>()->set_sprite(FaceSprite(card->face));
    auto* trigger = view->AddComponent<engine::EventTrigger>();
    trigger->on(EventTriggerType::BeginDrag)
        .AddListener(this, [this, id](const PointerEventData& e) { OnCardDrag(id, e, 0); });
    trigger->on(EventTriggerType::Drag).AddListener(this, [this, id](const PointerEventData& e) {
        OnCardDrag(id, e, 1);
    });
    trigger->on(EventTriggerType::EndDrag).AddListener(this, [this, id](const PointerEventData& e) {
        OnCardDrag(id, e, 2);
    });
    // The turning handle sits on the card's top edge and turns with it.
    GameObject* handle = GameObject::CreateUI("Handle", view);
    auto* hr = handle->rectTransform();
    hr->SetAnchors({0.5f, 1}, {0.5f, 1});
    hr->set_pivot({0.5f, 0.5f});
    // At 2 units per millimetre the card is 60 wide and the handle 27. At 1 unit it would be 13.5,
    // so the minimum of 14 applies and keeps the handle large enough to grab.
    const float side = std::max(14.0f, kCardW * scale * 0.45f);
    hr->set_anchoredPosition({0, side * 0.6f});
    hr->set_sizeDelta({side, side});
    Paint(handle, Color::FromBytes(255, 140, 30), "dot");
    handle->AddComponent<engine::EventTrigger>()
        ->on(EventTriggerType::Drag)
        .AddListener(this, [this, id](const PointerEventData& e) { OnHandleDrag(id, e); });
    m_views[id] = view;
    return view;
}

// Works in two passes: the first drops pictures whose card has left the pad, the second places a
// picture for each card found. Positions and angles are written afresh from the pad, so calling it
// again without a change does no harm.
void DeskSimulator::Sync() {
    if (!pad || !padView)
        return;
    const float scale = padView->rectTransform()->sizeDelta().y / kPadH;
    int maxId = 0;
    for (auto it = m_views.begin(); it != m_views.end();) {
        maxId = std::max(maxId, it->first);
        auto card = pad->card(it->first);
        // A picture destroyed while its card is still on the pad is dropped from the map here too,
        // and the second pass builds a new one.
        if (!card || !it->second) {
            if (it->second)
                GameObject::Destroy(it->second.get());
            it = m_views.erase(it);
            continue;
        }
        ++it;
    }
    // The limit moves with maxId: starting from 3 the search runs to 67, and finding card 10
    // leaves it there, while finding card 20 extends it to 84.
    for (int id = 1; id <= maxId + kIdLookAhead; ++id) {
        auto card = pad->card(id);
        if (!card)
            continue;
        maxId = std::max(maxId, id);
        GameObject* view = ViewFor(id);
        if (!view)
            continue;
        auto* rt = view->rectTransform();
        // Pad y grows downwards and pad angles clockwise, both opposite to the UI's directions,
        // hence the two minus signs.
        rt->set_anchoredPosition({card->x * scale, -card->y * scale});
        rt->set_localEulerAngles({0, 0, -card->angle});
    }
}

void DeskSimulator::FollowCourse() {
    const CourseController* course = CourseController::Active();
    if (drawerHeight <= 0 || !course)
        return;
    const auto& c = course->cycle;
    // A completed level closes the drawer whatever the other flags say. Otherwise it opens during
    // detection, and between items while the pad still has to be cleared.
    const bool wants =
        !c.isLevelCompleted && (c.isDetected || (c.isGoNextItem && c.isNeedClearTable));
    // Only a change of phase moves the drawer: the handle works in between.
    if (m_courseWants == static_cast<int>(wants))
        return;
    m_courseWants = wants;
    SetOpen(wants);
}

void DeskSimulator::Update() {
    FollowCourse();
    if (!pad)
        return;
    const std::uint64_t version = pad->version();
    // Comparing versions avoids searching the ids on every frame, and it also catches cards
    // changed by something other than this desk.
    if (version != m_version) {
        m_version = version;
        Sync();
    }
}

// A ghost picture follows the pointer, and the pad hears of the card only when it is released over
// the pad. Pointer positions are in pixels while the ghost is placed in canvas units: at a scale
// factor of 2, pixel (400, 300) becomes (200, 150).
void DeskSimulator::OnTrayDrag(int face, const PointerEventData& e, int phase) {
    auto* canvas = panel->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (phase == 0) {
        // A drag that began without the previous one ending would otherwise leave its ghost on the
        // screen.
        if (m_ghost)
            GameObject::Destroy(m_ghost.get());
        // The ghost hangs from the canvas because its position counts from the canvas's
        // bottom-left corner, not the panel's.
        GameObject* root = canvas ? canvas->gameObject() : panel.get();
        GameObject* ghost =
            Box("DraggedCard", root, {0, 0}, {0.5f, 0.5f}, e.position / scale, {66, 88});
        auto* image = ghost->AddComponent<engine::Image>();
        image->set_sprite(FaceSprite(static_cast<CardFace>(face)));
        // The ghost lies right under the pointer and must not catch the pointer events itself.
        image->set_raycastTarget(false);
        m_ghost = ghost;
        return;
    }
    if (m_ghost)
        m_ghost->rectTransform()->set_anchoredPosition(e.position / scale);
    if (phase == 2) {
        if (m_ghost)
            GameObject::Destroy(m_ghost.get());
        m_ghost.reset();
        Vec2 at;
        if (ScreenToPad(e.position, at))
            pad->AddCard(static_cast<CardFace>(face), at.x, at.y);
    }
}

// The card's centre goes to the pointer from the first event on. While the pointer is off the pad
// the card waits at its last place, so it can be brought back; only a release out there removes
// it.
void DeskSimulator::OnCardDrag(int id, const PointerEventData& e, int phase) {
    Vec2 at;
    const bool onPad = ScreenToPad(e.position, at);
    if (phase == 2 && !onPad) {
        pad->RemoveCard(id);  // dragged off the pad: taken away
        return;
    }
    if (onPad)
        pad->MoveCard(id, at.x, at.y);
}

void DeskSimulator::OnHandleDrag(int id, const PointerEventData& e) {
    auto card = pad->card(id);
    if (!card)
        return;
    const Vec2 centre = PadToScreen({card->x, card->y});
    // With x passed to atan2 first, straight up gives 0, right gives 90 and left gives -90
    // degrees.
    const Vec2 d = e.position - centre;
    // Almost on the centre the direction is meaningless and would make the card jump, so the last
    // angle is kept.
    if (std::abs(d.x) + std::abs(d.y) < 1)
        return;
    // Clockwise from straight up, as the child sees it.
    pad->TurnCard(id, std::atan2(d.x, d.y) * 180.0f / 3.14159265f);
}

}  // namespace cardmath
