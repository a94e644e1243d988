/*
 * Keeps JSON values by key in files, with nothing cached between calls: a lookup, save or key
 * deletion reads and parses the whole file through ReadDocument, and a change writes the whole
 * object back through WriteDocument. Even a plain lookup can therefore rename a bad file. The
 * writable flag carries a failed rename from MoveAside to the callers that write.
 */
#include "engine/storage/SaveFile.h"

#include "engine/assets/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/storage/AtomicFile.h"

#include <system_error>
#include <vector>

namespace engine {
namespace {

struct Document {
    // An object rather than null, because erase() by key throws on null.
    nlohmann::json values = nlohmann::json::object();
    // False when an unreadable file could not be moved aside: writing would destroy it.
    bool writable = true;
};

std::filesystem::path FreeCorruptPath(const std::filesystem::path& path)
{
    std::filesystem::path candidate = path;
    candidate += ".corrupt";
    std::error_code ec;
    // For "a.json" the first choice is "a.json.corrupt"; if that exists, "a.json.corrupt.1" is
    // tried, then "a.json.corrupt.2", and so on.
    for (int n = 1; std::filesystem::exists(candidate, ec) && n < 1000; ++n) {
        candidate = path;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

// Keeps what the player had: the bad file is renamed, never overwritten.
bool MoveAside(const std::filesystem::path& path, const std::string& reason)
{
    const std::filesystem::path aside = FreeCorruptPath(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("{}: unusable save file ({}); loading defaults; it could not be moved aside ({}), "
                   "so it is left in place and not overwritten",
            path.string(), reason, ec.message());
        return false;
    }
    Log::Error("{}: unusable save file ({}); loading defaults, the old file is kept as {}",
        path.string(), reason, aside.string());
    return true;
}

Document ReadDocument(const std::filesystem::path& path)
{
    Document document;
    std::error_code ec;
    // symlink_status: a dangling link, a folder or a pipe in the file's place is there, and unusable.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        // Nothing is there yet; the empty, writable document lets the first save create the file.
        return document;
    }
    std::string error;
    const std::optional<std::string> text = ReadJsonFile(path, error);
    if (!text) {
        document.writable = MoveAside(path, error);
        return document;
    }
    std::vector<JsonProblem> problems;
    std::optional<Json> parsed = ParseJson(*text, problems);
    if (!problems.empty()) {
        const JsonProblem& first = problems.front();
        // Only the first problem is logged, with its pointer in front when it has one.
        document.writable = MoveAside(path, (first.pointer.empty() ? "" : first.pointer + ": ") + first.reason);
        return document;
    }
    if (!parsed->is_object()) {
        document.writable = MoveAside(path, "not a JSON object");
        return document;
    }
    // nlohmann::json keeps object keys sorted, so the next save writes them in that order,
    // whatever order the file had.
    document.values = nlohmann::json(*parsed);
    return document;
}

bool WriteDocument(const std::filesystem::path& path, const nlohmann::json& values)
{
    // Invalid UTF-8 in a string becomes the replacement character; the default handler would throw
    // and nothing would be saved.
    const std::string text = values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return WriteFileAtomically(path, text);
}

} // namespace

std::filesystem::path SaveFile::PathOf(std::string_view fileName)
{
    return Paths::DataDir() / std::filesystem::path(std::string(fileName));
}

bool SaveFile::SaveJson(std::string_view key, nlohmann::json value, std::string_view fileName)
{
    const std::filesystem::path path = PathOf(fileName);
    Document document = ReadDocument(path);
    // Stops before the write, which would rename a new file over the only copy of the unreadable
    // one.
    if (!document.writable) {
        Log::Error("{}: key \"{}\" not saved", path.string(), key);
        return false;
    }
    document.values[std::string(key)] = std::move(value);
    return WriteDocument(path, document.values);
}

std::optional<nlohmann::json> SaveFile::LoadJson(std::string_view key, std::string_view fileName)
{
    const Document document = ReadDocument(PathOf(fileName));
    // A stored null is found and returned as a JSON null, unlike a missing key, which gives
    // nullopt.
    const auto found = document.values.find(std::string(key));
    if (found == document.values.end()) {
        return std::nullopt;
    }
    return *found;
}

bool SaveFile::KeyExists(std::string_view key, std::string_view fileName)
{
    return ReadDocument(PathOf(fileName)).values.contains(std::string(key));
}

bool SaveFile::FileExists(std::string_view fileName)
{
    std::error_code ec;
    // Does not parse the file, so a corrupt save still counts as existing.
    return std::filesystem::is_regular_file(PathOf(fileName), ec);
}

bool SaveFile::DeleteFile(std::string_view fileName)
{
    const std::filesystem::path path = PathOf(fileName);
    std::error_code ec;
    // remove() reports no error for a file that is not there, so that case returns true.
    std::filesystem::remove(path, ec);
    if (ec) {
        Log::Error("{}: cannot delete: {}", path.string(), ec.message());
        return false;
    }
    return true;
}

bool SaveFile::DeleteKey(std::string_view key, std::string_view fileName)
{
    const std::filesystem::path path = PathOf(fileName);
    Document document = ReadDocument(path);
    // A key that was not there counts as deleted, and the file is not rewritten.
    if (document.values.erase(std::string(key)) == 0) {
        return true;
    }
    return document.writable && WriteDocument(path, document.values);
}

// Called by LoadInto() when Convert() rejects a value; it only logs, and the stored value stays in
// the file.
void SaveFile::ReportBadValue(std::string_view key, std::string_view fileName, const std::string& reason)
{
    Log::Error("{}: key \"{}\": {}; the default is used", PathOf(fileName).string(), key, reason);
}

} // namespace engine
