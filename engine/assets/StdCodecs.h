/*
 * Converts lists and shared objects to and from JSON by handing each element or pointee to the
 * codec, kind or record functions for its type. Problems are recorded in the context instead of
 * ending the read, so one bad list element does not keep the later ones from being read.
 */
#pragma once

// Lists and owned objects.
//   std::vector<T>          a JSON array; each element read as T
//   std::shared_ptr<T>      an object inline in the file (or null). When kinds of T are
//                           registered (AssetKinds.h) its "type" picks the class;
//                           otherwise T itself is read as a record.

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"

namespace engine {

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
    static void Read(const Json& json, std::vector<T, A>& out, ReadContext& context)
    {
        if (!json.is_array()) {
            context.Error(Expected("an array", json));
            return;
        }
        // Emptying before the resize gives every element a fresh default, so a field missing from
        // the JSON cannot keep a value from the previous list.
        out.clear();
        // Sized up front: elements never move once read (object references point into them).
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(context, i);
            // std::vector<bool> hands out proxies instead of bool references, so the value is read
            // into a local first.
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                JsonCodec<bool>::Read(json[i], value, context);
                out[i] = value;
            } else {
                JsonCodec<T>::Read(json[i], out[i], context);
            }
        }
    }

    static Json Write(const std::vector<T, A>& value, WriteContext& context)
    {
        Json out = Json::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) out.push_back(Json(static_cast<bool>(value[i])));
            else out.push_back(JsonCodec<T>::Write(value[i], context));
        }
        return out;
    }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    using Plain = std::remove_const_t<T>;

    static void Read(const Json& json, std::shared_ptr<T>& out, ReadContext& context)
    {
        if (json.is_null()) {
            out.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<Plain>) {
            // Registration is a run-time matter: a polymorphic T without kinds falls through to
            // the plain record path.
            if (AssetKinds<Plain>::Any()) {
                std::shared_ptr<Plain> made = ReadKind<Plain>(json, context);
                if (made) ReadKindFields<Plain>(json, *made, context);
                // When no object could be made this stores null, so the earlier pointer is not
                // kept.
                out = std::move(made);
                return;
            }
        }
        if constexpr (HasFields<Plain> && std::is_default_constructible_v<Plain> && !std::is_abstract_v<Plain>) {
            auto made = std::make_shared<Plain>();
            ReadRecord(json, *made, context);
            out = std::move(made);
        } else {
            context.Error("no kinds of " + ReadableTypeName<Plain>() + " are registered");
        }
    }

    static Json Write(const std::shared_ptr<T>& value, WriteContext& context)
    {
        if (!value) return Json(nullptr);
        if constexpr (std::is_polymorphic_v<Plain>) {
            // typeid on the pointee gives its dynamic class, so a derived object is looked up as
            // itself, not as T.
            if (AssetKinds<Plain>::Find(typeid(*value)) != nullptr) return WriteKind<Plain>(*value, context);
        }
        if constexpr (HasFields<Plain>) {
            Json out = Json::object();
            WriteRecordInto(out, *value, context);
            return out;
        } else {
            return Json(nullptr);
        }
    }
};

} // namespace engine
