#pragma once

// The one rule for every path a designer writes: it is relative to assets/ and
// stays inside it. Absolute paths, ".." that climbs above the root and links
// that lead out of it are refused, so data can never read arbitrary files.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct AssetPathResult {
    std::string path;  // normalised ("shooters/./ring.json" -> "shooters/ring.json"); empty on error
    std::string error; // why the path was refused; empty when accepted
    bool Ok() const { return error.empty(); }
};

// Purely textual: no file system access.
AssetPathResult NormaliseAssetPath(std::string_view text);

// Normalises, then checks on disk that `root/path` (following links) is still under
// `root`. A file that does not exist yet is judged by its existing parent folders.
AssetPathResult ResolveAssetPath(const std::filesystem::path& root, std::string_view text);

// How a file under the root is named in messages: "assets/" + path.
std::string DisplayAssetPath(std::string_view normalisedPath);

} // namespace engine
