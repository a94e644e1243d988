#pragma once
#include <filesystem>
#include <string>

namespace engine {
// Where the game reads its shipped data and writes the player's data.
struct Paths {
    // The folder holding scenes/, templates/, shooters/ ... and StreamingAssets/.
    static const std::filesystem::path& AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);
    // The writable data folder ($XDG_DATA_HOME/<game>/ unless set with --data-dir); created on demand.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    static void SetGameFolderName(std::string name);
};
} // namespace engine
