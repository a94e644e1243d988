#pragma once

// The one way the game turns text into JSON: designer assets, templates and scenes,
// the save file and the preferences all come through here. Whatever a file holds,
// parsing it ends quickly, in bounded memory and without a crash:
//   - files larger than kMaxJsonFileBytes are not read (ReadJsonFile), and only regular
//     files are opened (a named pipe in a file's place is refused, never waited on);
//   - nesting deeper than kMaxJsonDepth, a string or key longer than kMaxJsonStringBytes,
//     a number outside the range of a double (1e309) and a syntax error stop the parse
//     with a problem at the JSON pointer where it happened;
//   - a key written twice in one object (which would silently drop the first value) is
//     a problem at its pointer, but the rest of the file still parses.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

inline constexpr std::size_t kMaxJsonFileBytes = 4u * 1024u * 1024u;
inline constexpr int kMaxJsonDepth = 256;
inline constexpr std::size_t kMaxJsonStringBytes = 4096;

struct JsonProblem {
    std::string pointer; // where in the document ("" for the whole file)
    std::string reason;
};

// The parsed document; nullopt when the text cannot be used at all (every reason is in
// `problems`). A document comes back with problems only for keys written twice.
std::optional<Json> ParseJson(std::string_view text, std::vector<JsonProblem>& problems);

// The bytes of a JSON file, or nullopt with the reason (not found, not a regular file,
// too large, unreadable).
std::optional<std::string> ReadJsonFile(const std::filesystem::path& path, std::string& reason);

} // namespace engine
