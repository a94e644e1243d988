#pragma once

// State shared by everything that reads one designer file: which file it is,
// where in it we are (a JSON pointer), the problems found so far, and the
// services a field may need (the asset database for references to other
// files, the object scope for references to objects of a template or scene).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonParse.h"

namespace engine {

class AssetDatabase;
class ObjectScope;

// Passed as the third argument of a field visit: `v("Template", Template, Required);`
struct RequiredField {};
inline constexpr RequiredField Required{};

class ReadContext {
public:
    // `file` is the display name ("assets/shooters/ring.json").
    ReadContext(std::string file, AssetDatabase* database);

    const std::string& File() const { return file_; }
    const std::string& Pointer() const { return pointer_; }
    AssetDatabase* Database() const { return database_; }

    ObjectScope* Objects() const { return objects_; }
    void SetObjects(ObjectScope* objects) { objects_ = objects; }

    // Records a problem at the current field, or at an explicit pointer.
    void Error(std::string reason);
    void ErrorAt(std::string pointer, std::string reason);
    // A problem found while reading another file (a referenced asset).
    void Add(AssetError error);

    std::size_t ErrorCount() const { return errors_.size(); }
    const AssetErrors& Errors() const { return errors_; }
    AssetErrors TakeErrors();

    // Enters a field or array element for the life of the scope.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view key);
        Scope(ReadContext& context, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
        std::size_t length_ = 0;
    };

private:
    std::string file_;
    std::string pointer_;
    AssetDatabase* database_ = nullptr;
    ObjectScope* objects_ = nullptr;
    AssetErrors errors_;
};

// Parses designer JSON through ParseJson (JsonParse.h); every problem is reported to
// `context` at its pointer. Nullopt when the text cannot be used.
std::optional<Json> ParseDesignerJson(std::string_view text, ReadContext& context);

// Appends one escaped JSON pointer segment ("a/b" -> "/a~1b").
std::string PointerSegment(std::string_view key);

// How a value is named in "expected ..., got X": scalars as written, containers by kind.
std::string DescribeJson(const Json& value);
// "expected an integer, got \"ten\"".
std::string Expected(std::string_view what, const Json& got);

// A readable name for a C++ type in messages: namespaces stripped ("game::RingSpawner" -> "RingSpawner").
std::string ReadableTypeName(const std::type_info& type);
template <class T>
std::string ReadableTypeName()
{
    return ReadableTypeName(typeid(T));
}

} // namespace engine
