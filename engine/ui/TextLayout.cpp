/*
 * Breaks styled spans into lines of positioned runs, with sizes and positions in pixels.
 * LayoutText picks a face for each span and feeds the text to a Builder, which splits it at
 * newlines and then into tokens, adding tokens to the open run until one no longer fits. Closing a
 * run fixes its x position; closing a line aligns its runs on a shared baseline. Finish closes
 * what is still open and adds up the block's size.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead)
{
    // Tested from the highest lead byte down, since each lower limit would also match the longer
    // sequences. Continuation bytes, 0x80 to 0xBF, fall through to 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The caller must keep i + len within the string. The bytes E7 AC AC decode to 0x7B2C, which
// BreaksAlone accepts. Malformed input can give a wrong value, but this affects only where lines
// break, as the text itself is copied byte for byte.
uint32_t DecodeAt(std::string_view s, std::size_t i, std::size_t len)
{
    const auto b = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    switch (len) {
    case 2: return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3: return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    case 4: return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    default: return b(0);
    }
}

// Characters a line may break before and after on their own: CJK ideographs,
// kana, hangul, and the full-width punctuation that goes with them.
bool BreaksAlone(uint32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

enum class TokenKind { Word, Space };

// The text is a view into the line being split, so a token is usable only while that string lives.
struct Token {
    std::string_view text;
    TokenKind kind = TokenKind::Word;
};

// Splits one line of text (no '\n') into words, space runs and lone CJK characters.
void Tokenise(std::string_view line, std::vector<Token>& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        if (line[i] == ' ' || line[i] == '\t') {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            out.push_back({line.substr(start, i - start), TokenKind::Space});
            continue;
        }
        // Cut to the bytes that remain, so a sequence truncated at the end of the line is not read
        // past its end.
        std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
        if (BreaksAlone(DecodeAt(line, i, len))) {
            out.push_back({line.substr(i, len), TokenKind::Word});
            i += len;
            continue;
        }
        // The first character is already known to be neither a space nor one that breaks alone, so
        // each pass makes progress. "abc第1 x" splits into "abc", "第", "1", " " and "x".
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            len = std::min(SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
            if (BreaksAlone(DecodeAt(line, i, len))) break;
            i += len;
        }
        out.push_back({line.substr(start, i - start), TokenKind::Word});
    }
}

struct FaceMetrics {
    std::shared_ptr<Font> font;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
};

// Text waits in run_ until its style or line ends. pendingX_ is the width of the runs already
// closed on the current line, so the open run starts there.
class Builder {
public:
    // The first line is added at once because Line() needs one to exist.
    Builder(float wrapWidth) : wrap_(wrapWidth) { block_.lines.emplace_back(); }

    void SetFace(const FaceMetrics& face, const TextSpan& span, int pixelSize)
    {
        face_ = face;
        color_ = span.color;
        pixelSize_ = pixelSize;
        // A line that ends up without text still takes the height of the face it was in.
        emptyHeight_ = face_.lineHeight;
    }

    // Each '\n' closes a line even with nothing after it, so "a\n" makes two lines, the second one
    // empty.
    void AddText(std::string_view text)
    {
        std::size_t start = 0;
        while (true) {
            const std::size_t nl = text.find('\n', start);
            AddLineText(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
            if (nl == std::string_view::npos) break;
            NewLine();
            start = nl + 1;
        }
    }

    TextBlock Finish()
    {
        // The run goes first, so that its width and height count towards the last line.
        CloseRun();
        CloseLine();
        float width = 0.0f;
        float height = 0.0f;
        for (const TextLine& line : block_.lines) {
            width = Mathf::Max(width, line.width);
            height += line.height;
        }
        block_.width = width;
        block_.height = height;
        // The block is moved out, so a Builder serves for one layout only.
        return std::move(block_);
    }

private:
    TextLine& Line() { return block_.lines.back(); }

    float Measure(std::string_view s) const { return face_.font ? face_.font->Measure(s).x : 0.0f; }

    void AddLineText(std::string_view text)
    {
        Tokenise(text, tokens_);
        for (const Token& token : tokens_) {
            // The open run is measured together with the new token, as it will be drawn as one
            // string.
            const std::string candidate = run_ + std::string(token.text);
            const float width = Measure(candidate);
            const bool lineHasContent = !run_.empty() || !Line().runs.empty() || pendingX_ > 0.0f;
            // With a wrap of 100 and 30 already used, a candidate of 65 stays and one of 75
            // breaks. The first token on a line is accepted at any width, so an overlong word
            // sticks out rather than leaving an empty line before it. The small margin absorbs
            // rounding.
            if (wrap_ > 0.0f && lineHasContent && pendingX_ + width > wrap_ + 0.01f) {
                NewLine();
                if (token.kind == TokenKind::Space) continue; // no line starts with the break's spaces
                run_ = std::string(token.text);
                // Measured again because the earlier width included the run left on the previous
                // line.
                runWidth_ = Measure(run_);
                continue;
            }
            run_ = candidate;
            runWidth_ = width;
        }
    }

    void CloseRun()
    {
        if (run_.empty()) return;
        TextRun run;
        run.text = std::move(run_);
        run.font = face_.font;
        run.color = color_;
        run.pixelSize = pixelSize_;
        run.x = pendingX_;
        run.width = runWidth_;
        run.height = face_.lineHeight;
        run.top = -face_.ascent; // relative to the baseline until the line closes
        Line().runs.push_back(std::move(run));
        pendingX_ += runWidth_;
        run_.clear();
        runWidth_ = 0.0f;
    }

    void CloseLine()
    {
        TextLine& line = Line();
        line.width = pendingX_;
        if (line.runs.empty()) {
            line.height = emptyHeight_;
            return;
        }
        // Runs hold minus their ascent until here: put them all on the tallest one's baseline.
        float ascent = 0.0f;
        // Ascents of 20 and 30 with heights of 25 and 38 give tops of 10 and 0 and bottoms of 35
        // and 38, so the line is 38 high.
        for (const TextRun& p : line.runs) {
            ascent = Mathf::Max(ascent, -p.top);
        }
        float bottom = 0.0f;
        for (TextRun& p : line.runs) {
            p.top += ascent;
            bottom = Mathf::Max(bottom, p.top + p.height);
        }
        line.height = bottom;
    }

    void NewLine()
    {
        CloseRun();
        CloseLine();
        block_.lines.emplace_back();
        pendingX_ = 0.0f;
    }

public:
    // Called between spans: a new face starts a new run on the same line.
    void EndSpan() { CloseRun(); }

private:
    float wrap_ = 0.0f;
    TextBlock block_;
    FaceMetrics face_;
    std::optional<Color> color_;
    int pixelSize_ = 0;
    std::string run_;
    float runWidth_ = 0.0f;
    float pendingX_ = 0.0f;
    float emptyHeight_ = 0.0f;
    std::vector<Token> tokens_;
};

} // namespace

TextBlock LayoutText(const std::vector<TextSpan>& spans, int baseSize, float pixelsPerUnit, float wrapWidth,
                     const FontSource& fonts)
{
    Builder builder(wrapWidth);
    auto faceFor = [&](int size) {
        FaceMetrics face;
        // Converts canvas units to whole pixels and keeps the result within 1 to 512: size 40 at
        // 1.5 pixels per unit asks for 60.
        const int px = Mathf::Clamp(static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)), 1, 512);
        face.font = fonts ? fonts(px) : nullptr;
        // Without a font the metrics stay at zero, and runs are still produced with a null font
        // that the drawing code must check.
        if (face.font) {
            face.lineHeight = static_cast<float>(TTF_FontHeight(face.font->Handle()));
            face.ascent = static_cast<float>(TTF_FontAscent(face.font->Handle()));
        }
        return std::make_pair(face, px);
    };
    // Empty text still yields one line with the base font's height, so the block does not collapse
    // to nothing.
    if (spans.empty()) {
        const auto [face, px] = faceFor(baseSize);
        builder.SetFace(face, TextSpan{}, px);
        return builder.Finish();
    }
    for (const TextSpan& span : spans) {
        const auto [face, px] = faceFor(span.size.value_or(baseSize));
        // Must come before SetFace, since CloseRun stamps the run with the current face, colour
        // and pixel size; the other way round, the previous span's text would take this span's
        // style.
        builder.EndSpan();
        builder.SetFace(face, span, px);
        builder.AddText(span.text);
    }
    return builder.Finish();
}

} // namespace engine
