#pragma once
#include <string_view>

namespace game {
// The folder name used under the writable data folder ($XDG_DATA_HOME/<name>/).
inline constexpr std::string_view kGameFolderName = "bullet-arena";
inline constexpr std::string_view kGameTitle = "Bullet Arena";
} // namespace game
