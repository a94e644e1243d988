/*
 * Collects loading errors together with the place in the file they belong to, and parses designer
 * JSON into that same error list. Scope objects extend the current pointer while a nested value is
 * read and cut it back afterwards, so Error can stamp the position without being told. The
 * remaining functions build the text of messages: pointer segments, descriptions of values and
 * type names.
 */
#include "engine/assets/ReadContext.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <memory>
#include <utility>

namespace engine {

ReadContext::ReadContext(std::string file, AssetDatabase* database)
    : file_(std::move(file))
    , database_(database)
{
}

void ReadContext::Error(std::string reason) { errors_.emplace_back(file_, pointer_, std::move(reason)); }

// For errors found after the scopes have closed, such as a deferred object reference that saved
// its pointer while being read.
void ReadContext::ErrorAt(std::string pointer, std::string reason)
{
    errors_.emplace_back(file_, std::move(pointer), std::move(reason));
}

void ReadContext::Add(AssetError error) { errors_.push_back(std::move(error)); }

AssetErrors ReadContext::TakeErrors()
{
    AssetErrors out = std::move(errors_);
    // A moved-from list has no guaranteed contents; clearing it lets the context be used again.
    errors_.clear();
    return out;
}

// The old length is taken before the segment is appended, and is all the destructor needs to undo
// it.
ReadContext::Scope::Scope(ReadContext& context, std::string_view key)
    : context_(context)
    , length_(context.pointer_.size())
{
    context_.pointer_ += PointerSegment(key);
}

ReadContext::Scope::Scope(ReadContext& context, std::size_t index)
    : context_(context)
    , length_(context.pointer_.size())
{
    context_.pointer_ += '/';
    context_.pointer_ += std::to_string(index);
}

// Scopes must close in reverse order of opening: "/keys/2" is cut to the 5 characters of "/keys".
ReadContext::Scope::~Scope() { context_.pointer_.resize(length_); }

// Null is returned only for a syntax error. Duplicate keys still yield a value, so callers must
// look at the context's errors as well.
std::optional<Json> ParseDesignerJson(std::string_view text, ReadContext& context)
{
    // One open object or array. `index` starts at -1 so that the first element makes it 0; `keys`
    // holds the names met so far in this object.
    struct Frame {
        bool array = false;
        long index = -1;
        std::string key;
        std::vector<std::string> keys;
    };
    std::vector<Frame> frames;
    AssetErrors duplicates;
    // The parsed result keeps one value per key, so duplicates can only be seen while parsing.
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // A container is itself an element of its parent array, so the parent is counted
            // before the new frame hides it.
            if (!frames.empty() && frames.back().array) ++frames.back().index;
            {
                Frame frame;
                frame.array = event == Json::parse_event_t::array_start;
                frames.push_back(std::move(frame));
            }
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!frames.empty()) frames.pop_back();
            break;
        case Json::parse_event_t::key: {
            Frame& frame = frames.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (std::find(frame.keys.begin(), frame.keys.end(), key) != frame.keys.end()) {
                std::string pointer;
                // Outer frames give the path and the repeated key ends it. In {"keys": [{"time":
                // 0}, {"time": 1, "time": 2}]} the frames give "/keys" and "/1", so the error is
                // at "/keys/1/time".
                for (std::size_t i = 0; i + 1 < frames.size(); ++i)
                    pointer += frames[i].array ? "/" + std::to_string(frames[i].index) : PointerSegment(frames[i].key);
                pointer += PointerSegment(key);
                duplicates.emplace_back(context.File(), pointer, "written twice (only one value can count)");
            } else {
                frame.keys.push_back(key);
            }
            // Remembered for the path of anything nested under this key.
            frame.key = key;
            break;
        }
        case Json::parse_event_t::value:
            // Scalars advance the index too; inside an object the key already gives the position.
            if (!frames.empty() && frames.back().array) ++frames.back().index;
            break;
        }
        // True keeps the value; the callback only watches.
        return true;
    };
    try {
        Json json = Json::parse(text.begin(), text.end(), watch);
        // Added only once parsing succeeded, so broken text reports just its syntax error.
        for (AssetError& e : duplicates) context.Add(std::move(e));
        return json;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's own "[json.exception.parse_error.101] " tag.
        if (const std::size_t cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
            what.erase(0, cut + 2);
        context.Error("invalid JSON: " + what);
        return std::nullopt;
    }
}

// Escapes as JSON Pointer requires: "a/b~c" becomes "/a~1b~0c". Going character by character keeps
// the added '~' from being escaped again.
std::string PointerSegment(std::string_view key)
{
    std::string out = "/";
    for (const char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Containers are summed up by size to keep messages short. Strings keep their quotes, so "3" and 3
// look different.
std::string DescribeJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: return value.empty() ? "an empty object" : "an object";
    case Json::value_t::array:
        return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
    case Json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > 40) return Json(text.substr(0, 37) + "...").dump();
        return value.dump();
    }
    case Json::value_t::discarded: return "nothing";
    default: return value.dump();
    }
}

// For example: expected [x, y], got an array of 3.
std::string Expected(std::string_view what, const Json& got)
{
    std::string text = "expected ";
    text += what;
    text += ", got ";
    text += DescribeJson(got);
    return text;
}

std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, so the buffer is released with free.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Strip namespaces outside any template argument list.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Only a "::" at depth 0 moves the cut, and the last one wins: engine::Curve::WrapMode
        // gives WrapMode, while engine::Ref<engine::Transform> gives Ref<engine::Transform>.
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

} // namespace engine
