/*
 * Turns a path from asset data into a normalised one under the assets folder, or into a reason for
 * refusing it. NormaliseAssetPath works on the text alone. ResolveAssetPath runs it first, then
 * compares real locations on disk to catch links that lead outside.
 */
#include "engine/assets/AssetPath.h"

#include <system_error>
#include <vector>

namespace engine {
namespace {

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

AssetPathResult Refuse(std::string reason) { return AssetPathResult{{}, std::move(reason)}; }

// Compares whole path elements rather than characters, so /data/assets2 does not count as inside
// /data/assets. Both paths must already be canonical, since a ".." or a link would defeat the
// comparison.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate)
{
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue; // trailing separator of a folder path
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

} // namespace

AssetPathResult NormaliseAssetPath(std::string_view text)
{
    if (text.empty()) return Refuse("empty asset path");
    if (text.find('\\') != std::string_view::npos)
        return Refuse(Quoted(text) + " uses '\\'; separate folders with '/'");
    if (text.front() == '/' || text.front() == '~')
        return Refuse(Quoted(text) + " is absolute; asset paths are relative to assets/");
    if (text.find('\0') != std::string_view::npos) return Refuse("path contains a NUL character");

    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The bound includes size() so that the last part is handled too; "a/" ends with one empty
    // part, which is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        // ".." removes the part before it, so "a/../b" gives "b", while "a/../../b" is refused at
        // the second ".." because nothing is left to remove.
        if (part == "..") {
            if (parts.empty()) return Refuse(Quoted(text) + " climbs out of assets/");
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return Refuse(Quoted(text) + " names no file");

    std::string path;
    for (const std::string_view part : parts) {
        if (!path.empty()) path += '/';
        path += part;
    }
    return AssetPathResult{std::move(path), {}};
}

AssetPathResult ResolveAssetPath(const std::filesystem::path& root, std::string_view text)
{
    AssetPathResult result = NormaliseAssetPath(text);
    if (!result.Ok()) return result;

    std::error_code ec;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return Refuse("cannot open the assets folder " + Quoted(root.string()) + ": " + ec.message());
    // weakly_canonical follows links in the part that exists and keeps the rest as text, so a file
    // not yet created passes through here as well.
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(root / result.path, ec);
    if (ec) return Refuse("cannot open " + Quoted(text) + ": " + ec.message());
    if (!IsInside(realRoot, realFile)) return Refuse(Quoted(text) + " leads out of assets/ through a link");
    // Callers get the normalised relative path, not the real location on disk.
    return result;
}

std::string DisplayAssetPath(std::string_view normalisedPath)
{
    std::string out = "assets/";
    out += normalisedPath;
    return out;
}

} // namespace engine
