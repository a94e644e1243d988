/*
 * Collects the problems found while a designer file is read and tracks the JSON pointer of the
 * value being read. Scopes lengthen that shared pointer on entry and cut it back on exit, and
 * Error records it as it stands at that moment. Work that runs after its scope has closed must
 * therefore save the pointer first and report through ErrorAt.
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

void ReadContext::ErrorAt(std::string pointer, std::string reason)
{
    errors_.emplace_back(file_, std::move(pointer), std::move(reason));
}

void ReadContext::Add(AssetError error) { errors_.push_back(std::move(error)); }

AssetErrors ReadContext::TakeErrors()
{
    AssetErrors out = std::move(errors_);
    // A moved-from vector has no guaranteed content, so clear it explicitly. ErrorCount restarts
    // at 0 here, which makes counts saved before this call useless for comparison.
    errors_.clear();
    return out;
}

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

// Restores the length seen on entry: "/keys" has length 5, index 2 makes it "/keys/2", and the cut
// gives "/keys" again. This works only if scopes close in the reverse order of opening.
ReadContext::Scope::~Scope() { context_.pointer_.resize(length_); }

std::optional<Json> ParseDesignerJson(std::string_view text, ReadContext& context)
{
    std::vector<JsonProblem> problems;
    std::optional<Json> json = ParseJson(text, problems);
    // Each problem brings its own pointer, so the context's current one is not used. Problems are
    // recorded whether or not a value comes back.
    for (JsonProblem& problem : problems) context.ErrorAt(std::move(problem.pointer), std::move(problem.reason));
    return json;
}

std::string PointerSegment(std::string_view key)
{
    std::string out = "/";
    for (const char c : key) {
        // Escaping in a single pass keeps the '~' written for a '/' from being escaped again.
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string DescribeJson(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: return value.empty() ? "an empty object" : "an object";
    case Json::value_t::array:
        // The size explains a wrong length: five numbers for a Vector2 give "expected [x, y], got
        // an array of 5".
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
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Strip namespaces outside any template argument list.
    int depth = 0;
    // Start of the last name segment outside angle brackets. For "engine::Slot<game::Ring>" it
    // stops at 8, giving "Slot<game::Ring>".
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

} // namespace engine
