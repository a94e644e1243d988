#pragma once
#include <filesystem>

namespace app {
// The project's assets/ folder: next to the binary or in one of its parent folders
// (the build tree sits inside the project). Empty when none is found.
std::filesystem::path FindAssetsDir(const char* argv0);
} // namespace app
