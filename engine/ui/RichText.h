#pragma once

// The markup labels understand, and nothing more:
//   <color=#rrggbb>..</color>  <color=#rrggbbaa>..</color>
//   <color=NAME>..</color>     NAME: black, blue, green, grey, lightblue, orange,
//                              purple, red, white, yellow
//   <size=N>..</size>          N in the label's font-size units
// Values may be quoted ("white", 'white'); tag names are case-insensitive; tags
// nest. A closing tag with nothing open is dropped; any other text between < and
// > (an unknown tag, a bad value) is shown as written. With rich text off the
// whole text is shown as written, so outside text (a player's nickname) can
// never restyle a label.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextSpan {
    std::string text;
    // Unset: the label's colour.
    std::optional<Color> color;
    // Unset: the label's font size.
    std::optional<int> size;
};

std::vector<TextSpan> ParseRichText(std::string_view source, bool richText);

// "#ff8000", "#ff800080", "red"; nullopt for anything else.
std::optional<Color> ParseRichTextColor(std::string_view value);

} // namespace engine
