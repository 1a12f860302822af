#pragma once

#include <string>

#include "Event.h"
#include "Ref.h"
#include "Selectable.h"

namespace engine {

class GameObject;
class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

// An editable one-line text. A tap focuses it; typed text goes in, Backspace removes the last
// character, Return (or a tap elsewhere) ends the edit. Password and Pin show '*' per
// character in the text component; the real text never reaches the drawer.
class InputField : public Selectable {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int characterLimit() const { return m_characterLimit; }
    void set_characterLimit(int limit) { m_characterLimit = limit; }
    ContentType contentType() const { return m_contentType; }
    void set_contentType(ContentType type);
    bool isFocused() const { return m_focused; }
    void set_textComponent(Text* text);
    void set_placeholder(GameObject* placeholder);
    Event<std::string>& onValueChanged() { return m_onValueChanged; }
    Event<std::string>& onEndEdit() { return m_onEndEdit; }

    // Typing, as the UI delivers it to the focused field.
    void Type(const std::string& utf8);
    void Backspace();
    // Focuses the field from code: typing comes here, and the field focused before ends its
    // edit.
    void ActivateInputField();
    void DeactivateInputField();

    bool WantsFocus() const override { return true; }
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    // Backspace removes the last character; Return ends the edit.
    void OnKeyDown(KeyCode key) override;
    // While focused: an outline round the field and a blinking caret after its text.
    void EmitOver(const DrawCommand& field, DrawList& list) const override;

private:
    void Set(std::string text, bool notify);
    void UpdateVisuals();

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    bool m_focused = false;
    Ref<Text> m_textComponent;
    Ref<GameObject> m_placeholder;
    Event<std::string> m_onValueChanged;
    Event<std::string> m_onEndEdit;
};

}  // namespace engine
