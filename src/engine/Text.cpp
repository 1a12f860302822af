#include "Text.h"

#include "Engine.h"

namespace engine {

Vec2 Text::preferredSize() const {
    if (Engine* engine = Engine::Current())
        return engine->render().MeasureText(m_text, m_font, m_fontSize);
    return NullRenderBackend().MeasureText(m_text, m_font, m_fontSize);
}

}  // namespace engine
