/*
 * Parses JSON text with nlohmann's callback parser while keeping a parallel stack of the open
 * containers. The callback pushes a Frame when a container opens, pops it when it closes and
 * updates the key or index in between, so PointerOf can turn the stack into a JSON pointer. Limits
 * are enforced by throwing StopParse through the library; ParseJson turns that and the library's
 * own exceptions into a JsonProblem. ReadJsonFile fetches bytes and does not parse them.
 */
#include "engine/assets/JsonParse.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/assets/ReadContext.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// Thrown from the parser's callback to stop at once; carries the reason.
struct StopParse {
    std::string reason;
};

// One open container. An array uses index, which stays -1 until its first element; an object uses
// key for the latest key and keys for the distinct ones so far, which is how a repeat is found.
struct Frame {
    bool array = false;
    long index = -1;
    std::string key;
    std::vector<std::string> keys;
};

// The pointer of the value being read: the open containers, then the key or index in the innermost.
std::string PointerOf(const std::vector<Frame>& frames, bool includeLast)
{
    // A container with no element or key yet adds no segment, so the pointer names the container
    // itself. At the 6 in [[5, 6]] the frames hold indexes 0 and 1, giving "/0/1".
    std::string pointer;
    const std::size_t count = includeLast ? frames.size() : (frames.empty() ? 0 : frames.size() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Frame& frame = frames[i];
        if (frame.array) {
            if (frame.index >= 0) pointer += "/" + std::to_string(frame.index);
        } else if (!frame.keys.empty()) {
            pointer += PointerSegment(frame.key);
        }
    }
    return pointer;
}

std::string CleanLibraryMessage(std::string what)
{
    // Drop the library's own "[json.exception.parse_error.101] " tag.
    if (const std::size_t cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
        what.erase(0, cut + 2);
    return what;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::vector<JsonProblem>& problems)
{
    if (text.size() > kMaxJsonFileBytes) {
        problems.push_back({"", "too large (" + std::to_string(text.size()) + " bytes, at most " +
                                    std::to_string(kMaxJsonFileBytes) + ")"});
        return std::nullopt;
    }
    std::vector<Frame> frames;
    // Held back until the parse succeeds; after a failure, `problems` gains only the reason it
    // stopped.
    std::vector<JsonProblem> duplicates;
    const auto tooLong = [](const std::string& value) { return value.size() > kMaxJsonStringBytes; };
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start: {
            // A container is also an element of its parent array, so the parent's index moves
            // first. The depth test comes before the push: with 256 frames open, the next
            // container throws and the pointer ends at it.
            if (!frames.empty() && frames.back().array) ++frames.back().index;
            if (frames.size() >= static_cast<std::size_t>(kMaxJsonDepth))
                throw StopParse{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
            Frame frame;
            frame.array = event == Json::parse_event_t::array_start;
            frames.push_back(std::move(frame));
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!frames.empty()) frames.pop_back();
            break;
        case Json::parse_event_t::key: {
            Frame& frame = frames.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (tooLong(key))
                throw StopParse{"a key longer than " + std::to_string(kMaxJsonStringBytes) + " bytes"};
            const bool repeated = std::find(frame.keys.begin(), frame.keys.end(), key) != frame.keys.end();
            if (!repeated) frame.keys.push_back(key);
            // Set before PointerOf runs, so the pointer ends in the repeated key.
            frame.key = key;
            if (repeated) duplicates.push_back({PointerOf(frames, true), "written twice (only one value can count)"});
            break;
        }
        case Json::parse_event_t::value:
            if (!frames.empty() && frames.back().array) ++frames.back().index;
            if (parsed.is_string() && tooLong(parsed.get_ref<const std::string&>()))
                throw StopParse{"a string longer than " + std::to_string(kMaxJsonStringBytes) + " bytes"};
            break;
        }
        // True keeps the value in the document.
        return true;
    };
    try {
        Json json = Json::parse(text.begin(), text.end(), watch);
        for (JsonProblem& problem : duplicates) problems.push_back(std::move(problem));
        return json;
    } catch (const StopParse& stop) {
        problems.push_back({PointerOf(frames, true), stop.reason});
    } catch (const Json::out_of_range& e) {
        // A number beyond a double (1e309).
        if (!frames.empty() && frames.back().array) ++frames.back().index;
        // The library throws before any value event, which is why the index is advanced in this
        // handler: for [5, 1e309] it goes from 0 to 1, giving "/1".
        problems.push_back({PointerOf(frames, true), "number out of range: " + CleanLibraryMessage(e.what())});
    } catch (const Json::exception& e) {
        // The library's line and column say where; a pointer into half-read text would not help.
        problems.push_back({"", "invalid JSON: " + CleanLibraryMessage(e.what())});
    }
    return std::nullopt;
}

std::optional<std::string> ReadJsonFile(const std::filesystem::path& path, std::string& reason)
{
    std::error_code ec;
    // The error_code overload reports a missing path without throwing. Other failures are left to
    // ReadWholeFile, whose message becomes the reason.
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        reason = "file not found";
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, &error, kMaxJsonFileBytes);
    if (!text) reason = std::move(error);
    return text;
}

} // namespace engine
