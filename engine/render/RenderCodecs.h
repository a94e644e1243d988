#pragma once

// The render layer's field types in designer files:
//   Vector4          [x, y, z, w]   ([x, y] and [x, y, z] fill the rest with 0)
//   PropertyMap<T>   { "name": value, ... }, each value read as T

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/MathCodecs.h"
#include "engine/render/PropertyMap.h"
#include "engine/render/Vector4.h"

namespace engine {

template <>
struct JsonCodec<Vector4> {
    static void Read(const Json& json, Vector4& out, ReadContext& context);
    static Json Write(const Vector4& value, WriteContext& context);
};

template <class T>
struct JsonCodec<PropertyMap<T>> {
    static void Read(const Json& json, PropertyMap<T>& out, ReadContext& context)
    {
        if (!json.is_object()) {
            context.Error(Expected("an object of named values", json));
            return;
        }
        out.Clear();
        for (auto it = json.begin(); it != json.end(); ++it) {
            ReadContext::Scope scope(context, it.key());
            T value{};
            const std::size_t before = context.ErrorCount();
            JsonCodec<T>::Read(it.value(), value, context);
            if (context.ErrorCount() == before) {
                out.Set(it.key(), value);
            }
        }
    }

    static Json Write(const PropertyMap<T>& value, WriteContext& context)
    {
        Json out = Json::object();
        for (const auto& [name, v] : value.Entries()) {
            out[name] = JsonCodec<T>::Write(v, context);
        }
        return out;
    }
};

} // namespace engine
