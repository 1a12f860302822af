/*
 * Measures text with the current engine's render backend, or a null backend when there is no
 * engine, and turns a label into a draw command that Emit queues.
 */
#include "Text.h"

#include <cmath>

#include "Engine.h"
#include "RenderBackend.h"

namespace engine {

Vec2 Text::Measure(std::string_view words) const {
    if (Engine* engine = Engine::Current())
        return engine->render().MeasureText(words, m_font, m_fontSize);
    return NullRenderBackend().MeasureText(words, m_font, m_fontSize);
}

void Text::Describe(DrawCommand& cmd, const DrawSpace& space) const {
    cmd.kind = DrawKind::Text;
    cmd.text = m_text;
    cmd.font = m_font;
    // The absolute value keeps the size positive under a flipped axis: 14 at scale -1.5 gives 21.
    cmd.fontSize = static_cast<int>(std::lround(m_fontSize * std::abs(space.toScreen().Scale().y)));
    cmd.alignment = m_alignment;
    cmd.richText = m_richText;
    cmd.lineSpacing = m_lineSpacing;
}

void Text::Emit(DrawCommand cmd, const DrawSpace& space, DrawList& list) const {
    Describe(cmd, space);
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
