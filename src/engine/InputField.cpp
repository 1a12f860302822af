/*
 * Holds an edited string, filters what is typed into it and mirrors it to a text component and a
 * placeholder. Typed text and keys act only while the field is focused, and changes go through
 * Set, which refreshes the visuals before listeners hear of them. OnSelect and OnDeselect switch
 * the focus; the end-edit event fires once per edit. EmitOver queues the outline and caret.
 */
#include "InputField.h"

#include <cctype>
#include <cmath>

#include "DrawSpace.h"
#include "Engine.h"
#include "GameObject.h"
#include "RectTransform.h"
#include "Text.h"
#include "Time.h"
#include "UiEvents.h"
#include "Utf8.h"

namespace engine {

namespace {
// The characters of a text (a bad byte counts as one).
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (const auto& c : Utf8::Split(s))
        out.emplace_back(c.bytes);
    return out;
}

bool IsDigit(const std::string& cp) {
    return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
}
bool IsAsciiAlnum(const std::string& cp) {
    // isalnum does not accept negative values, which a stray byte above 127 can have as a plain
    // char.
    return cp.size() == 1 && std::isalnum(static_cast<unsigned char>(cp[0]));
}
}  // namespace

void InputField::set_contentType(ContentType type) {
    m_contentType = type;
    UpdateVisuals();
}

void InputField::set_textComponent(Text* text) {
    m_textComponent = text;
    UpdateVisuals();
}

void InputField::set_placeholder(GameObject* placeholder) {
    m_placeholder = placeholder;
    UpdateVisuals();
}

// The typing filter and character limit are not applied here. An equal text returns early, so a
// listener that writes the same value back does not loop.
void InputField::Set(std::string text, bool notify) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    UpdateVisuals();
    if (notify)
        m_onValueChanged.Invoke(m_text);
}

// Collects the result in `next` and stores it once, so a longer piece of text fires one change
// event. Refused characters are skipped, but the limit ends the loop: with limit 4, typing "a5b67"
// into the integer "12" gives "1256".
void InputField::Type(const std::string& utf8) {
    if (!IsInteractable())
        return;
    auto current = CodePoints(m_text);
    std::string next = m_text;
    for (const auto& cp : CodePoints(utf8)) {
        // Counts characters, not bytes; a limit of 0 or less means none.
        if (m_characterLimit > 0 && static_cast<int>(current.size()) >= m_characterLimit)
            break;
        bool ok = true;
        switch (m_contentType) {
            case ContentType::IntegerNumber:
                ok = IsDigit(cp) || (cp == "-" && current.empty());
                break;
            case ContentType::DecimalNumber:
                // Searches `next`, which includes this call's earlier characters, so "1.2.3" typed
                // into an empty field becomes "1.23".
                ok = IsDigit(cp) || (cp == "-" && current.empty()) ||
                     (cp == "." && next.find('.') == std::string::npos);
                break;
            case ContentType::Alphanumeric:
                ok = IsAsciiAlnum(cp);
                break;
            case ContentType::Pin:
                ok = IsDigit(cp);
                break;
            // Standard and Password take everything but line breaks.
            default:
                ok = cp != "\n" && cp != "\r";
                break;
        }
        if (!ok)
            continue;
        next += cp;
        current.push_back(cp);
    }
    set_text(std::move(next));
}

void InputField::Backspace() {
    if (!IsInteractable())
        return;
    auto cps = CodePoints(m_text);
    if (cps.empty())
        return;
    // Cuts the bytes of the whole last character: "aé" is three bytes long and shrinks to one.
    set_text(m_text.substr(0, m_text.size() - cps.back().size()));
}

void InputField::ActivateInputField() {
    if (Engine* engine = Engine::Current())
        engine->ui().Select(this);
    OnSelect();  // already selected (tapped while not interactable): focus it now
}

void InputField::DeactivateInputField() {
    if (Engine* engine = Engine::Current())
        engine->ui().Deselect(this);
    OnDeselect();  // nothing more once the UI has ended the edit
}

void InputField::OnSelect() {
    if (IsInteractable())
        m_focused = true;
}

void InputField::OnDeselect() {
    if (!m_focused)
        return;
    // Cleared before the event, so a handler that deactivates the field again does not fire it
    // twice.
    m_focused = false;
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (m_focused)
        Type(utf8);
}

void InputField::OnKeyDown(KeyCode key) {
    if (!m_focused)
        return;
    if (key == KeyCode::Backspace)
        Backspace();
    else if (key == KeyCode::Return)
        DeactivateInputField();
}

void InputField::EmitOver(const DrawCommand& field, DrawList& list) const {
    if (!m_focused)
        return;
    list.textInputArea = field.rect;
    DrawCommand edge = field;
    edge.kind = DrawKind::Image;
    edge.flipX = edge.flipY = false;
    // Takes the field's alpha, so the outline fades with it.
    edge.color = {0.24f, 0.55f, 1, field.color.a};
    const Rect r = field.rect;
    constexpr float t = 3;
    // Four strips just inside the rect, one along each edge.
    for (const Rect side :
         {Rect{r.x, r.y, r.width, t}, Rect{r.x, r.y + r.height - t, r.width, t},
          Rect{r.x, r.y, t, r.height}, Rect{r.x + r.width - t, r.y, t, r.height}}) {
        edge.rect = side;
        list.commands.push_back(edge);
    }
    // On for 0.6 s of every second.
    const Text* text = m_textComponent.get();
    // The outline is already queued, so a field without a usable text component still shows its
    // focus. At 12.4 s the remainder is 0.4 and the caret shows; at 12.7 s it does not.
    if (!text || !text->isActiveAndEnabled() || !text->rectTransform() ||
        std::fmod(Time::unscaledTime(), 1.0f) >= 0.6f)
        return;
    DrawCommand caret = edge;
    const DrawSpace space = DrawSpace::Of(*text->rectTransform());
    const Rect box = text->rectTransform()->rect();
    space.Place(caret, box.min(), box.size());
    text->Describe(caret, space);
    // Set after Describe, so that nothing it writes can replace the caret's kind and colour.
    caret.kind = DrawKind::Caret;
    caret.color = {0.15f, 0.15f, 0.15f, field.color.a};
    list.commands.push_back(std::move(caret));
}

void InputField::UpdateVisuals() {
    if (Text* t = m_textComponent.get()) {
        const bool masked =
            m_contentType == ContentType::Password || m_contentType == ContentType::Pin;
        // One star per character, not per byte, so "é1" shows as two.
        t->set_text(masked ? std::string(CodePoints(m_text).size(), '*') : m_text);
    }
    if (GameObject* p = m_placeholder.get())
        p->SetActive(m_text.empty());
}

}  // namespace engine
