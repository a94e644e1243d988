#include "engine/assets/AssetError.h"

#include <utility>

namespace engine {

// The base class is initialised first, so Format reads the three strings before the members move
// them away.
AssetError::AssetError(std::string file, std::string pointer, std::string reason)
    : std::runtime_error(Format(file, pointer, reason))
    , file_(std::move(file))
    , pointer_(std::move(pointer))
    , reason_(std::move(reason))
{
}

namespace {

// Control characters (a "\u0000" in a key, a line break in a string) are written as
// escapes, so that the line is shown whole and stays one line.
void AppendPrintable(std::string& text, const std::string& part)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            text += "\\u00";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
}

} // namespace

std::string AssetError::Format(const std::string& file, const std::string& pointer, const std::string& reason)
{
    std::string text;
    for (const std::string* part : {&file, &pointer}) {
        if (part->empty()) continue;
        AppendPrintable(text, *part);
        text += ": ";
    }
    AppendPrintable(text, reason);
    return text;
}

} // namespace engine
