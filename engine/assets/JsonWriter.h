#pragma once

// Writing side of field reflection: the same Fields declaration produces the
// JSON a designer would write (every field, in declaration order).

#include <string>
#include <string_view>

#include "engine/assets/JsonReader.h"

namespace engine {

class ObjectScope;

class WriteContext {
public:
    WriteContext() = default;
    // References to objects are written as paths inside this scope (null without one).
    ObjectScope* Objects() const { return objects_; }
    void SetObjects(ObjectScope* objects) { objects_ = objects; }

private:
    ObjectScope* objects_ = nullptr;
};

class JsonWriter {
public:
    static constexpr bool IsLoading = false;

    JsonWriter(Json& object, WriteContext& context);

    template <class T, class... Options>
    JsonWriter& operator()(std::string_view name, const T& field, Options&&...)
    {
        object_[std::string(name)] = JsonCodec<T>::Write(field, context_);
        return *this;
    }

    template <class... A>
    void Check(A&&...)
    {
    }

    WriteContext& Context() { return context_; }

private:
    Json& object_;
    WriteContext& context_;
};

// Writes a record's fields into `object` (which may already hold "type").
template <class T>
void WriteRecordInto(Json& object, const T& value, WriteContext& context)
{
    JsonWriter writer(object, context);
    const_cast<T&>(value).Fields(writer); // Fields only reads through a writer
}

template <class T>
Json WriteJson(const T& value, WriteContext& context)
{
    return JsonCodec<T>::Write(value, context);
}

template <class T>
Json WriteJson(const T& value)
{
    WriteContext context;
    return JsonCodec<T>::Write(value, context);
}

template <class T, class Enable>
Json JsonCodec<T, Enable>::Write(const T& value, WriteContext& context)
{
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (std::is_same_v<T, float>) return detail::WriteFloat(value);
        else return detail::WriteFloat(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            const std::string_view name = EnumNames<T>().Name(value);
            if (!name.empty()) return Json(std::string(name));
        }
        return Json(static_cast<long long>(value));
    } else if constexpr (HasFields<T>) {
        Json object = Json::object();
        WriteRecordInto(object, value, context);
        return object;
    } else {
        static_assert(detail::AlwaysFalse<T>, "this field type cannot be written to JSON");
    }
}

} // namespace engine
