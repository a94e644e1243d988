/*
 * Turns a resource path into a database file path, leaving an existing ".json" ending alone.
 */
#include "engine/assets/Resources.h"

namespace engine {

std::string Resources::FilePath(std::string_view path)
{
    std::string file = "Resources/";
    file += path;
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    return file;
}

} // namespace engine
