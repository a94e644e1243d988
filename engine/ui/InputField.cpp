/*
 * Edits a line of UTF-8 text for the one field that holds the keyboard. A click leads to Focus,
 * which takes the keyboard from the previous holder; Update then applies each frame's keys. Typed
 * text and SetText pass through the same filter, and listeners are called last, once the text is
 * stored and shown.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The field that has the keyboard, if any.
Ref<InputField>& Focused()
{
    static Ref<InputField> focused;
    return focused;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

int CodePoints(const std::string& s)
{
    int n = 0;
    for (const char c : s) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// Appends the printable characters of `typed` to `text` while it holds fewer
// than `limit` code points.
void AppendTyped(std::string& text, const std::string& typed, int limit)
{
    int count = CodePoints(text);
    std::size_t i = 0;
    while (i < typed.size() && count < limit) {
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the sequence length: 0xC3 means 2, 0xE4 means 3. A stray
        // continuation byte gets 1 and is dropped by the test below.
        std::size_t length = lead < 0x80u ? 1 : lead >= 0xF0u ? 4 : lead >= 0xE0u ? 3 : lead >= 0xC0u ? 2 : 1;
        if (i + length > typed.size()) break;
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k) whole = whole && IsContinuation(static_cast<unsigned char>(typed[i + k]));
        const bool control = length == 1 && (lead < 0x20u || lead == 0x7Fu);
        if (whole && !control && (length > 1 || lead < 0x80u)) {
            text.append(typed, i, length);
            ++count;
        }
        // A broken sequence skips only its first byte, so the bytes C3 41 lose the C3 but keep the
        // "A".
        i += whole ? length : 1;
    }
}

void EraseLast(std::string& text)
{
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(c)) break;
    }
}

} // namespace

// Focus and listeners are not copied, so copying a focused field never leaves two reading the
// keyboard.
InputField::InputField(const InputField& other)
    : Selectable(other)
    , IPointerClickHandler()
    , textComponent_(other.textComponent_)
    , placeholder_(other.placeholder_)
    , characterLimit_(other.characterLimit_)
    , text_(other.text_)
{
}

void InputField::SetText(std::string text)
{
    std::string cut;
    AppendTyped(cut, text, characterLimit_);
    // Compared after cutting, so a listener that sets the same text again does not call itself
    // endlessly.
    if (cut == text_) {
        Show();
        return;
    }
    text_ = std::move(cut);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Focus()
{
    if (!Responds()) return;
    if (InputField* const other = Focused().Get(); other != nullptr && other != this) other->Unfocus();
    Focused() = this;
    focused_ = true;
}

void InputField::Unfocus()
{
    focused_ = false;
    // The check matters because OnDisable also calls this on unfocused fields, which must not take
    // the keyboard from its holder.
    if (Focused().Get() == this) Focused().Reset();
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::Update()
{
    Show();
    if (!focused_) return;
    if (!Responds()) {
        Unfocus();
        return;
    }
    // Editing a copy gives one notification per frame at most. Backspace goes first, so in a full
    // field it makes room for a letter typed in the same frame.
    std::string text = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseLast(text);
    AppendTyped(text, Input::InputString(), characterLimit_);
    if (text != text_) {
        text_ = std::move(text);
        Show();
        onValueChanged.Invoke(text_);
    }
    if (Input::GetKeyDown(KeyCode::Return)) Unfocus();
}

void InputField::OnDisable()
{
    Unfocus();
    Selectable::OnDisable();
}

void InputField::Show()
{
    if (Text* const label = textComponent_.Get()) {
        label->SetRichText(false);
        if (label->GetText() != text_) label->SetText(text_);
    }
    if (Graphic* const hint = placeholder_.Get()) hint->gameObject().SetActive(text_.empty());
}

REGISTER_COMPONENT(InputField);

} // namespace engine
