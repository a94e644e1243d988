#pragma once

// A label: UTF-8 text in the WenQuanYi face (or a font asset's), at a font
// size in canvas units, placed in its rectangle by its alignment, wrapped at
// the rectangle's width, and styled by the rich-text subset of RichText.h.
// Set RichText off for text that comes from outside (a player's nickname): it
// is then shown exactly as written. Labels take no touches unless told to.
//
// In data:
//   { "type": "Text", "Text": "第1波", "FontSize": 40, "Alignment": "MiddleCenter",
//     "Color": [1, 1, 1, 1], "RichText": true, "Wrap": true, "Font": "fonts/blue.json" }
//
// A run in a colour tag takes the tag's colour, with its alpha times the
// label's; the tint and the font asset's face colour multiply every run.

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EnumNames.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    // Refused (error line) outside 1..512.
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    const AssetRef<FontAsset>& GetFont() const { return font_; }
    void SetFont(AssetRef<FontAsset> font) { font_ = std::move(font); }

    // The text as it shows, without markup (what a player would read).
    std::string ShownText() const;

    void DrawUI(UIDrawArgs& args) override;

    template <class V>
    void Fields(V& v)
    {
        Graphic::Fields(v);
        v("Text", text_);
        v("FontSize", fontSize_, AtLeast(1), AtMost(512));
        v("Alignment", alignment_);
        v("RichText", richText_);
        v("Wrap", wrap_);
        v("Font", font_);
    }

private:
    const TextBlock& Layout(float pixelsPerUnit, float wrapWidth);

    std::string text_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
    bool wrap_ = true;
    AssetRef<FontAsset> font_;

    // The last layout and what it was made from.
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        float pixelsPerUnit = 0.0f;
        float wrapWidth = 0.0f;
        bool richText = false;
        const FontAsset* font = nullptr;
        bool valid = false;
    };
    LayoutKey key_;
    TextBlock block_;
};

// The game's word for it.
using Label = Text;

} // namespace engine
