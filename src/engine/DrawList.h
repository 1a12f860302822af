#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Color.h"
#include "DrawTypes.h"
#include "Rect.h"
#include "Sprite.h"
#include "Texture2D.h"

namespace engine {

enum class DrawKind { Clear, Sprite, Image, RawImage, Text, Polygon, Caret };

// One thing to draw, in window pixels (origin top-left, y down). `rect` is the rectangle before
// rotation; the drawer turns it by `rotation` degrees clockwise about `pivot` and mirrors it
// when flipX / flipY are set.
struct DrawCommand {
    DrawKind kind = DrawKind::Clear;
    Rect rect;
    Vec2 pivot;
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;
    // The tint to draw in, or the clear colour: widget state and canvas-group alpha applied.
    Color color = Color::white();
    // Under a RectMask2D: draw only inside clipRect (window pixels).
    bool clipped = false;
    Rect clipRect;

    // Sprite and Image: the picture (null: a plain colour rectangle for an Image).
    std::shared_ptr<const Sprite> sprite;
    // Image only.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // RawImage: the pixel buffer and the part of it shown.
    std::shared_ptr<const Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};
    // Polygon: the corners in window pixels, filled with `color` (star-shaped about the
    // middle of `rect`, so a fan from there covers it).
    std::vector<Vec2> points;
    // Text: font size already scaled to pixels; rich-text tags left in. Caret: a text edit's
    // bar in `color`, just after the end of the text laid out as a Text command would be.
    std::string text;
    std::string font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
};

// A frame's drawing: the clear, then world sprites by sorting order, then the UI canvases in
// hierarchy order.
struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<DrawCommand> commands;
    // The field being typed into, in window pixels: the input method's candidate list opens
    // next to it.
    std::optional<Rect> textInputArea;
};

}  // namespace engine
