/*
 * Builds the exception for one bad asset value and the single line of text shown for it.
 */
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

std::string AssetError::Format(const std::string& file, const std::string& pointer, const std::string& reason)
{
    std::string text;
    for (const std::string* part : {&file, &pointer}) {
        if (part->empty()) continue;
        text += *part;
        text += ": ";
    }
    text += reason;
    return text;
}

} // namespace engine
