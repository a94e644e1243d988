/*
 * Turns short resource names into asset file paths, lists the JSON files of a resource folder, and
 * loads the paths declared in advance. Declarations gather in one program-wide list, which
 * LoadDeclared walks with the database it is given.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/log/Log.h"

namespace engine {

std::string Resources::FilePath(std::string_view path)
{
    std::string file = "Resources/";
    file += path;
    // A name that already ends in ".json" is left alone, so both spellings reach the same file.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    return file;
}

std::vector<std::string> Resources::FilesIn(std::string_view folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path& root = AssetDatabase::Current().Root();
    // The folder is resolved before the disk is touched, and only the resolved path is used from
    // here on.
    const AssetPathResult resolved = ResolveAssetPath(root, "Resources/" + std::string(folder));
    if (!resolved.Ok()) {
        Log::Error("Resources: the folder \"{}\" is refused: {}", folder, resolved.error);
        return files;
    }
    std::error_code ec;
    const fs::path dir = root / resolved.path;
    if (!fs::is_directory(dir, ec)) return files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        files.push_back(resolved.path + "/" + fs::relative(it->path(), dir, ec).generic_string());
    }
    if (ec) Log::Error("Resources: reading the folder \"{}\" failed: {}", folder, ec.message());
    // Directory iteration has no specified order; sorting gives the same list on every run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Resources::Declaration>& Resources::Declared()
{
    // Declare runs during the initialization of globals in other source files, whose order is not
    // fixed. A local static is constructed on first use, so the list exists by then.
    static std::vector<Declaration> declared;
    return declared;
}

bool Resources::LoadDeclared(AssetDatabase& db)
{
    bool ok = true;
    for (const Declaration& declaration : Declared()) {
        // No early exit: the remaining paths are still loaded after a failure, so one run reports
        // them all.
        if (!declaration.load(db, FilePath(declaration.path))) ok = false;
    }
    return ok;
}

std::vector<std::string> Resources::DeclaredPaths()
{
    std::vector<std::string> paths;
    for (const Declaration& declaration : Declared()) paths.push_back(declaration.path);
    return paths;
}

} // namespace engine
