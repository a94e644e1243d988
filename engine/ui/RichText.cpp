/*
 * Splits marked-up text into spans of plain text, each with the colour and size in force where it
 * stood. ParseRichText scans for tags and hands each candidate body to ParseTag, which relies on
 * ParseRichTextColor and ParseSize to check values. Recognised tags push to or pop from one stack
 * per property, and the text gathered so far is flushed first. Whatever fails to parse falls
 * through as ordinary characters, so bad markup raises no error.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Looked up by a linear, case-insensitive search. The array's size is written out, so adding an
// entry means raising the count too.
constexpr std::array<NamedColor, 10> kNamedColors{{
    {"black", Color(0.0f, 0.0f, 0.0f, 1.0f)},
    {"blue", Color(0.0f, 0.0f, 1.0f, 1.0f)},
    {"green", Color(0.0f, 1.0f, 0.0f, 1.0f)},
    {"grey", Color(0.5f, 0.5f, 0.5f, 1.0f)},
    {"lightblue", Color(0.678f, 0.847f, 0.902f, 1.0f)},
    {"orange", Color(1.0f, 0.502f, 0.0f, 1.0f)},
    {"purple", Color(0.627f, 0.125f, 0.941f, 1.0f)},
    {"red", Color(1.0f, 0.0f, 0.0f, 1.0f)},
    {"white", Color(1.0f, 1.0f, 1.0f, 1.0f)},
    {"yellow", Color(1.0f, 1.0f, 0.0f, 1.0f)},
}};

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which bytes above 127
        // become where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v)
{
    // At least two characters are required so that a lone quote is not taken as both the opening
    // and the closing one. Mismatched quotes stay in the value and make it fail later.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Accepts a whole number or a fraction with an optional px suffix, from 1 to 512, and rounds it:
// "24px" gives 24 and "12.5" gives 13.
std::optional<int> ParseSize(std::string_view value)
{
    std::string_view v = Unquote(value);
    if (v.size() > 2 && EqualsNoCase(v.substr(v.size() - 2), "px")) {
        v.remove_suffix(2);
    }
    float number = 0.0f;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
    // The end check refuses trailing characters, as in "12abc". The range tests are negated so
    // that NaN, which from_chars can parse, is refused as well.
    if (ec != std::errc() || end != v.data() + v.size() || !(number >= 1.0f) || !(number <= 512.0f)) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(number));
}

enum class TagKind { Color, Size, CloseColor, CloseSize };

// For an opening tag the field matching its kind is set, because ParseTag returns nullopt on a bad
// value. ParseRichText dereferences it on that basis.
struct Tag {
    TagKind kind = TagKind::Color;
    std::optional<Color> color;
    std::optional<int> size;
};

// The tag inside < and > (without them), or nullopt when it is not one of ours.
std::optional<Tag> ParseTag(std::string_view body)
{
    if (EqualsNoCase(body, "/color")) return Tag{TagKind::CloseColor, {}, {}};
    if (EqualsNoCase(body, "/size")) return Tag{TagKind::CloseSize, {}, {}};
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = body.substr(eq + 1);
    if (EqualsNoCase(name, "color")) {
        if (auto c = ParseRichTextColor(value)) return Tag{TagKind::Color, c, {}};
        return std::nullopt;
    }
    if (EqualsNoCase(name, "size")) {
        if (auto s = ParseSize(value)) return Tag{TagKind::Size, {}, s};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Color> ParseRichTextColor(std::string_view value)
{
    const std::string_view v = Unquote(value);
    if (!v.empty() && v.front() == '#') {
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 1 and is overwritten only when eight digits are given. "#ff8000" yields
        // 1, 128/255 (about 0.502), 0 and alpha 1.
        float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(parts[0], parts[1], parts[2], parts[3]);
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsNoCase(v, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view source, bool richText)
{
    std::vector<TextSpan> spans;
    if (!richText) {
        if (!source.empty()) {
            spans.push_back(TextSpan{std::string(source), {}, {}});
        }
        return spans;
    }
    // Separate stacks let tags of different kinds overlap: in "<color=red>a<size=40>b</color>c", a
    // is red, b is red at 40, and c is at 40 in the label's colour.
    std::vector<Color> colors;
    std::vector<int> sizes;
    std::string current;
    auto flush = [&] {
        if (current.empty()) {
            return;
        }
        TextSpan span;
        span.text = std::move(current);
        if (!colors.empty()) span.color = colors.back();
        if (!sizes.empty()) span.size = sizes.back();
        spans.push_back(std::move(span));
        // A moved-from string has an unspecified value, so it is cleared before more text is
        // gathered.
        current.clear();
    };

    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const std::size_t close = source.find('>', i + 1);
            if (close != std::string_view::npos) {
                if (const std::optional<Tag> tag = ParseTag(source.substr(i + 1, close - i - 1))) {
                    // Must run before the stacks change, since the pending text belongs to the
                    // style that held before this tag.
                    flush();
                    switch (tag->kind) {
                    case TagKind::Color: colors.push_back(*tag->color); break;
                    case TagKind::Size: sizes.push_back(*tag->size); break;
                    case TagKind::CloseColor: if (!colors.empty()) colors.pop_back(); break;
                    case TagKind::CloseSize: if (!sizes.empty()) sizes.pop_back(); break;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text, so a stray < does not hide a real tag after
        // it: in "1 < 2 <color=red>" the first body fails to parse, and the second < is tried on
        // its own.
        current += source[i];
        ++i;
    }
    flush();
    return spans;
}

} // namespace engine
