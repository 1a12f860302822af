#include "Renderer.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "Engine.h"
#include "GameObject.h"
#include "Image.h"
#include "InputField.h"
#include "PolygonGraphic.h"
#include "RawImage.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "Screen.h"
#include "Selectable.h"
#include "SpriteRenderer.h"
#include "Text.h"
#include "Toggle.h"

namespace engine {

namespace {
// Places an unrotated rectangle (local min corner and size, around the object's origin) in
// window pixels, given the object's origin and scale in screen pixels (y up) and its turn.
void Place(DrawCommand& cmd, Vec2 origin, Vec2 scale, float degreesCcw, Vec2 localMin,
           Vec2 localSize) {
    const float H = static_cast<float>(Screen::height());
    const Vec2 a = origin + Vec2::Scale(localMin, scale);
    const Vec2 b = origin + Vec2::Scale(localMin + localSize, scale);
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    cmd.rect = {minX, H - maxY, maxX - minX, maxY - minY};
    cmd.pivot = {origin.x, H - origin.y};
    cmd.rotation = -degreesCcw;
    cmd.flipX = scale.x < 0;
    cmd.flipY = scale.y < 0;
}

void WidgetState(const GameObject& o, DrawCommand& cmd) {
    if (const auto* s = o.GetComponent<Selectable>()) {
        cmd.pressed = s->isPressed();
        cmd.interactable = s->IsInteractable();
        if (const auto* t = dynamic_cast<const Toggle*>(s))
            cmd.checked = t->isOn();
        if (const auto* f = dynamic_cast<const InputField*>(s))
            cmd.focused = f->isFocused();
    }
}

// The subtree's canvas-group alpha and mask clip are carried down the walk.
void DrawUi(const GameObject& o, DrawList& list, float alpha, bool clipped, Rect clip) {
    if (!o.activeInHierarchy() || o.isDestroying())
        return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled())
            alpha *= g->alpha();
    if (o.GetComponent<RectMask2D>())
        clipped = RectMask2D::ClipOf(o, clip) || clipped;
    if (const RectTransform* rt = o.rectTransform()) {
        for (const Graphic* g : o.GetComponents<Graphic>()) {
            if (!g->enabled())
                continue;
            const Affine2D m = rt->LocalToWorldMatrix();
            const Rect r = rt->rect();
            DrawCommand cmd;
            Place(cmd, m.Apply({0, 0}), m.Scale(), m.RotationDegrees(), r.min(), r.size());
            cmd.color = g->color();
            cmd.color.a *= alpha;
            if (clipped) {
                const float H = static_cast<float>(Screen::height());
                cmd.clipped = true;
                cmd.clipRect = {clip.x, H - (clip.y + clip.height), clip.width, clip.height};
            }
            WidgetState(o, cmd);
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                cmd.kind = DrawKind::Image;
                cmd.sprite = image->sprite();
                cmd.imageType = image->type();
                cmd.fillMethod = image->fillMethod();
                cmd.fillAmount = image->fillAmount();
                cmd.fillOrigin = image->fillOrigin();
                cmd.fillClockwise = image->fillClockwise();
                cmd.preserveAspect = image->preserveAspect();
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                cmd.kind = DrawKind::RawImage;
                cmd.texture = raw->texture();
                cmd.uvRect = raw->uvRect();
            } else if (const auto* polygon = dynamic_cast<const PolygonGraphic*>(g)) {
                cmd.kind = DrawKind::Polygon;
                const float H = static_cast<float>(Screen::height());
                for (Vec2 corner : polygon->LocalCorners()) {
                    const Vec2 p = m.Apply(corner);
                    cmd.points.push_back({p.x, H - p.y});
                }
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                cmd.kind = DrawKind::Text;
                cmd.text = text->text();
                cmd.font = text->font();
                cmd.fontSize =
                    static_cast<int>(std::lround(text->fontSize() * std::abs(m.Scale().y)));
                cmd.alignment = text->alignment();
                cmd.richText = text->supportRichText();
                cmd.lineSpacing = text->lineSpacing();
            } else {
                continue;
            }
            list.commands.push_back(std::move(cmd));
        }
    }
    for (const auto& child : o.children())
        DrawUi(*child, list, alpha, clipped, clip);
}
}  // namespace

void Renderer::Build(DrawList& list) const {
    list.commands.clear();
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

    if (camera && camera->unitsPerPixel() > 0) {
        std::vector<const SpriteRenderer*> sprites;
        for (const SpriteRenderer* s : SpriteRenderer::All())
            if (s->isActiveAndEnabled() && s->sprite() && !s->gameObject()->isDestroying())
                sprites.push_back(s);
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
        const float pixelsPerUnit = 1.0f / camera->unitsPerPixel();
        for (const SpriteRenderer* s : sprites) {
            const Affine2D m = s->transform().LocalToWorldMatrix();
            const Vec3 origin = camera->WorldToScreenPoint(Vec3(m.Apply({0, 0})));
            const Vec2 size = s->size();
            DrawCommand cmd;
            cmd.kind = DrawKind::Sprite;
            Place(cmd, origin.xy(), m.Scale() * pixelsPerUnit, m.RotationDegrees(), size * -0.5f,
                  size);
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
