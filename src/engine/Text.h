#pragma once

#include <string>
#include <string_view>

#include "DrawTypes.h"
#include "Graphic.h"
#include "Vector.h"

namespace engine {

// A text in its rect. Rich-text colour tags (<color=#ff0000>…</color>) are passed to the
// drawer as they are. Text does not catch taps unless made a raycast target.
class Text : public Graphic {
public:
    static constexpr Color kDefaultColor = Color::FromBytes(50, 50, 50);

    Text() {
        set_color(kDefaultColor);
        set_raycastTarget(false);
    }

    const std::string& text() const { return m_text; }
    void set_text(std::string text) { m_text = std::move(text); }
    const std::string& font() const { return m_font; }
    void set_font(std::string font) { m_font = std::move(font); }
    int fontSize() const { return m_fontSize; }
    void set_fontSize(int size) { m_fontSize = size; }
    TextAnchor alignment() const { return m_alignment; }
    void set_alignment(TextAnchor alignment) { m_alignment = alignment; }
    bool supportRichText() const { return m_richText; }
    void set_supportRichText(bool rich) { m_richText = rich; }
    float lineSpacing() const { return m_lineSpacing; }
    void set_lineSpacing(float spacing) { m_lineSpacing = spacing; }
    // The size the text needs at its font size (measured by the render backend).
    Vec2 preferredSize() const { return Measure(m_text); }
    // The size other words would take in this label's font and size.
    Vec2 Measure(std::string_view words) const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    // Fills a command placed over the text's rect with the text and its style.
    void Describe(DrawCommand& cmd, const DrawSpace& space) const;

    void Emit(DrawCommand cmd, const DrawSpace& space, DrawList& list) const override;
    bool tintedByWidgetState() const override { return false; }

private:
    std::string m_text;
    std::string m_font = "default";
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    float m_lineSpacing = 1;
};

}  // namespace engine
