/*
 * Holds the process-wide asset and data folders, working out the data folder on first use and
 * keeping it until a setter replaces or clears it.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path g_assets = "assets";
std::filesystem::path g_data;
std::string g_folder = "game";
} // namespace

const std::filesystem::path& Paths::AssetsDir() { return g_assets; }
void Paths::SetAssetsDir(std::filesystem::path dir) { g_assets = std::move(dir); }

const std::filesystem::path& Paths::DataDir()
{
    if (g_data.empty()) {
        std::filesystem::path base;
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            base = xdg;
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            base = std::filesystem::path(home) / ".local" / "share";
        } else {
            base = std::filesystem::temp_directory_path();
        }
        g_data = base / g_folder;
    }
    // The error code keeps a failed creation from throwing; the path is returned either way.
    std::error_code ec;
    std::filesystem::create_directories(g_data, ec);
    return g_data;
}

void Paths::SetDataDir(std::filesystem::path dir) { g_data = std::move(dir); }
void Paths::SetGameFolderName(std::string name)
{
    g_folder = std::move(name);
    // Clearing forces a new lookup under the new name, and also drops a folder given to
    // SetDataDir.
    g_data.clear();
}
} // namespace engine
