#pragma once

// A one-line text box: a click gives it the keyboard; while it has it, the
// text typed each frame is added (up to CharacterLimit characters, counted as
// UTF-8 code points; control characters are left out) and Backspace takes the
// last character off. The text shows on its TextComponent exactly as typed (no
// markup is read), and Placeholder shows while the text is empty. Only one
// field has the keyboard at a time; Return, or the field going inactive, lets it go.
//
// In data:
//   { "type": "InputField", "TextComponent": "Box/Text", "Placeholder": "Box/Hint",
//     "CharacterLimit": 16, "Interactable": true }

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField)
    InputField() = default;
    InputField(const InputField& other);

    // Called with the new text after every change.
    UIEvent<const std::string&> onValueChanged;

    const std::string& GetText() const { return text_; }
    // Cut to CharacterLimit; the listeners hear of it when it changed.
    void SetText(std::string text);
    int CharacterLimit() const { return characterLimit_; }

    bool IsFocused() const { return focused_; }
    void Focus();
    void Unfocus();

    void OnPointerClick(const PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v)
    {
        Selectable::Fields(v);
        v("TextComponent", textComponent_);
        v("Placeholder", placeholder_);
        v("CharacterLimit", characterLimit_, AtLeast(1), AtMost(256));
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Show();

    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 16;
    std::string text_;
    bool focused_ = false;
};

} // namespace engine
