/*
 * Walks up from the running binary's folder, then tries the working directory, and returns the
 * first assets folder that contains a scenes folder.
 */
#include "app/AssetsLocator.h"

#include <system_error>

namespace app {
namespace {
bool LooksLikeAssets(const std::filesystem::path& dir)
{
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}
} // namespace

std::filesystem::path FindAssetsDir(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (LooksLikeAssets(dir / "assets")) {
            return dir / "assets";
        }
        // The parent of a root path is the root itself, so without this break the loop would never
        // end.
        if (dir == dir.root_path()) {
            break;
        }
    }
    if (LooksLikeAssets(std::filesystem::current_path(ec) / "assets")) {
        return std::filesystem::current_path(ec) / "assets";
    }
    return {};
}
} // namespace app
