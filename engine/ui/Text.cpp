/*
 * Lays out a label in pixels, keeps that layout until one of its inputs changes, and draws it run
 * by run. DrawUI asks Layout for the block, places it in the rectangle by the alignment, and
 * fetches a texture for each run from the text cache. Element scaling is applied to the finished
 * block, so it causes no new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextCache.h"

namespace engine {

void Text::SetFontSize(int size)
{
    if (size < 1 || size > 512) {
        Log::Error("Text on {}: font size {} refused (1..512)", HasGameObject() ? gameObject().name : "?", size);
        return;
    }
    fontSize_ = size;
}

// Parses the markup afresh and joins the spans, so line breaks added by wrapping do not appear
// here.
std::string Text::ShownText() const
{
    std::string out;
    for (const TextSpan& span : ParseRichText(text_, richText_)) {
        out += span.text;
    }
    return out;
}

const TextBlock& Text::Layout(float pixelsPerUnit, float wrapWidth)
{
    const FontAsset* font = font_.Get();
    // Each input of LayoutText is compared, the font by its address. A new input must join this
    // test and the key, or changing it would leave the old block in use.
    if (key_.valid && key_.text == text_ && key_.fontSize == fontSize_ && key_.pixelsPerUnit == pixelsPerUnit &&
        key_.wrapWidth == wrapWidth && key_.richText == richText_ && key_.font == font) {
        return block_;
    }
    FontSource fonts = [font](int px) { return font != nullptr ? font->At(px) : DefaultFontAt(px); };
    block_ = LayoutText(ParseRichText(text_, richText_), fontSize_, pixelsPerUnit, wrapWidth, fonts);
    key_ = LayoutKey{text_, fontSize_, pixelsPerUnit, wrapWidth, richText_, font, true};
    return block_;
}

void Text::DrawUI(UIDrawArgs& args)
{
    if (text_.empty() || args.text == nullptr) {
        return;
    }
    const float ppu = args.canvasScale;
    const UIRect& r = args.rect;
    // The wrap width is given in pixels like the block itself; 0 turns wrapping off.
    const TextBlock& block = Layout(ppu, wrap_ ? r.width * ppu : 0.0f);

    // The element's scale relative to the canvas; turning is not applied to text.
    const float sx = args.toPixel.ax.Magnitude() / ppu;
    const float sy = args.toPixel.ay.Magnitude() / ppu;
    // Written as negated comparisons so that a NaN scale is also turned away.
    if (!(sx > 0.0f) || !(sy > 0.0f)) {
        return;
    }
    const Vector2 centre = args.toPixel.Map(r.Center());
    const float w = r.width * sx * ppu;
    const float h = r.height * sy * ppu;
    const float left = centre.x - 0.5f * w;
    const float top = centre.y - 0.5f * h;

    const int a = static_cast<int>(alignment_);
    // Depends on TextAnchor's order, three columns to a row: MiddleRight is 5, so column 2 and row
    // 1.
    const int column = a % 3; // 0 left, 1 centre, 2 right
    const int row = a / 3;    // 0 upper, 1 middle, 2 lower
    const float blockHeight = block.height * sy;
    // With a height of 100 and a block of 40, the offsets from the top are 0, 30 and 60. A taller
    // block spills over the rectangle's edges.
    float y = row == 0 ? top : row == 1 ? top + 0.5f * (h - blockHeight) : top + h - blockHeight;

    const Color base = GetColor();
    const Color face = font_ ? font_->FaceColor : Color::White();
    const Color multiply = Tint() * face;
    for (const TextLine& line : block.lines) {
        const float lineWidth = line.width * sx;
        const float x = column == 0 ? left : column == 1 ? left + 0.5f * (w - lineWidth) : left + w - lineWidth;
        for (const TextRun& run : line.runs) {
            if (!run.font) {
                continue;
            }
            const TextCache::Entry* entry = args.text->Get(*run.font, run.text);
            // Skipping a run does not shift its neighbours, because each run carries its own x.
            if (entry == nullptr) {
                continue;
            }
            Color c = run.color ? *run.color : base;
            if (run.color) {
                c.a *= base.a;
            }
            const SDL_FRect dst{x + run.x * sx, y + run.top * sy, static_cast<float>(entry->width) * sx,
                                static_cast<float>(entry->height) * sy};
            args.draw.DrawTexture(entry->texture, dst, c * multiply);
        }
        y += line.height * sy;
    }
}

REGISTER_COMPONENT(Text);

} // namespace engine
