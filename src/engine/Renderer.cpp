/*
 * Rebuilds the draw list back to front: the clear, the backdrop canvases, the sprites, then the
 * other canvases. Build drives the order and draws the sprites itself, while DrawUi walks each
 * canvas's tree, placing an object's graphics before its children. Commands are appended in
 * drawing order, so moving a step changes what covers what.
 */
#include "Renderer.h"

#include <algorithm>

#include "Camera.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "DrawSpace.h"
#include "Engine.h"
#include "GameObject.h"
#include "Graphic.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "Screen.h"
#include "Selectable.h"
#include "SpriteRenderer.h"

namespace engine {

namespace {
// The subtree's canvas-group alpha and mask clip are carried down the walk.
void DrawUi(const GameObject& o, DrawList& list, float alpha, bool clipped, Rect clip) {
    // Returning here also skips the whole subtree. Alpha, clipped and clip are passed by value, so
    // changes made for one branch do not reach its siblings.
    if (!o.activeInHierarchy() || o.isDestroying())
        return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled())
            alpha *= g->alpha();
    // ClipOf walks up from this object and intersects every enabled mask again, so its result
    // replaces the inherited clip. When it finds none, clip is left as it was.
    if (o.GetComponent<RectMask2D>())
        clipped = RectMask2D::ClipOf(o, clip) || clipped;
    const RectTransform* rt = o.rectTransform();
    const Selectable* widget = rt ? o.GetComponent<Selectable>() : nullptr;
    // The object's rect in window pixels, clipped, white at the group alpha.
    DrawCommand placed;
    const auto graphics = rt ? o.GetComponents<Graphic>() : std::vector<Graphic*>{};
    if (!graphics.empty() || widget) {
        const DrawSpace space = DrawSpace::Of(*rt);
        const Rect r = rt->rect();
        space.Place(placed, r.min(), r.size());
        placed.color.a = alpha;
        if (clipped) {
            const float H = static_cast<float>(Screen::height());
            placed.clipped = true;
            // Flips from a bottom-left to a top-left origin: with H = 600, a clip at y = 100 and
            // 200 high starts at 600 - 300 = 300.
            placed.clipRect = {clip.x, H - (clip.y + clip.height), clip.width, clip.height};
        }
        for (const Graphic* g : graphics) {
            if (!g->enabled())
                continue;
            // Each graphic gets its own copy, so placed stays intact for the next one and for
            // EmitOver.
            DrawCommand cmd = placed;
            cmd.color = g->color();
            // Group alpha multiplies the graphic's own, so 0.5 and 0.8 give 0.4; the widget's tint
            // is then applied to that result.
            cmd.color.a *= alpha;
            if (widget && g->tintedByWidgetState())
                cmd.color = widget->StateTint(cmd.color);
            g->Emit(std::move(cmd), space, list);
        }
    }
    for (const auto& child : o.children())
        DrawUi(*child, list, alpha, clipped, clip);
    // Runs after the children so that what the widget adds lies over them. A widget implies a
    // RectTransform, so placed has been filled in above.
    if (widget)
        widget->EmitOver(placed, list);
}
}  // namespace

void Renderer::Build(DrawList& list) const {
    // The caller's list may hold an earlier frame, so it is emptied before the early return below.
    // Without an engine, the list has just the screen size and no commands.
    list.commands.clear();
    list.textInputArea.reset();
    list.screenWidth = Screen::width();
    list.screenHeight = Screen::height();
    Engine* engine = Engine::Current();
    if (!engine)
        return;
    const Camera* camera = Camera::main();
    DrawCommand clear;
    clear.kind = DrawKind::Clear;
    clear.color = camera ? camera->backgroundColor() : Color::black();
    clear.rect = {0, 0, static_cast<float>(list.screenWidth),
                  static_cast<float>(list.screenHeight)};
    list.commands.push_back(clear);
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (Canvas* canvas : canvases)
        if (canvas->isBackdrop())
            DrawUi(*canvas->gameObject(), list, 1.0f, false, {});

    // The check also guards the division below. Without a usable camera the sprites are skipped,
    // but the canvases are still drawn.
    if (camera && camera->unitsPerPixel() > 0) {
        std::vector<const SpriteRenderer*> sprites;
        for (const SpriteRenderer* s : SpriteRenderer::All())
            if (s->isActiveAndEnabled() && s->sprite() && !s->gameObject()->isDestroying())
                sprites.push_back(s);
        // A stable sort keeps sprites of equal sortingOrder in the order All() lists them, so
        // overlapping ones do not swap between frames.
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
        const float pixelsPerUnit = 1.0f / camera->unitsPerPixel();
        for (const SpriteRenderer* s : sprites) {
            const Affine2D m = s->transform().LocalToWorldMatrix();
            const Vec3 origin = camera->WorldToScreenPoint(Vec3(m.Apply({0, 0})));
            const Vec2 size = s->size();
            DrawCommand cmd;
            cmd.kind = DrawKind::Sprite;
            // The offset of minus half the size centres the sprite on its object's origin. Scale
            // is turned into pixels: 0.01 units per pixel makes 100 pixels per unit.
            DrawSpace::Place(cmd, origin.xy(), m.Scale() * pixelsPerUnit, m.RotationDegrees(),
                             size * -0.5f, size, static_cast<float>(list.screenHeight));
            // Acts as an exclusive or: a flip already set in the command and the sprite's own flip
            // cancel out.
            cmd.flipX = cmd.flipX != s->flipX();
            cmd.flipY = cmd.flipY != s->flipY();
            cmd.sprite = s->sprite();
            cmd.color = s->color();
            list.commands.push_back(std::move(cmd));
        }
    }
    for (Canvas* canvas : canvases)
        if (!canvas->isBackdrop())
            DrawUi(*canvas->gameObject(), list, 1.0f, false, {});
}

}  // namespace engine
