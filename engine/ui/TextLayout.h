#pragma once

// Lays a label's spans out in lines: explicit line breaks, and greedy wrapping
// at a width (between words of Latin text, between any two CJK characters).
// Runs of one line sit on a common baseline. All sizes are picture pixels.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

struct TextRun {
    std::string text;
    std::shared_ptr<Font> font;
    std::optional<Color> color;
    int pixelSize = 0;
    float x = 0.0f;      // from the line's left edge
    float top = 0.0f;    // from the line's top edge
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

using FontSource = std::function<std::shared_ptr<Font>(int pixelSize)>;

// `baseSize` and span sizes are font-size units, `pixelsPerUnit` turns them
// into pixels; `wrapWidth` <= 0 never wraps.
TextBlock LayoutText(const std::vector<TextSpan>& spans, int baseSize, float pixelsPerUnit, float wrapWidth,
                     const FontSource& fonts);

} // namespace engine
