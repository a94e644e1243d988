#pragma once

// Polymorphic designer data: a field `std::shared_ptr<BulletSpawner>` (or an
// AssetRef<BulletSpawner>) is written in JSON as an object whose "type" names
// the concrete class. Each concrete class registers once, in its .cpp file:
//
//     REGISTER_ASSET_KIND(BulletSpawner, RingSpawner, "RingSpawner");
//
// Derived::Fields should visit the base's fields too (`BulletSpawner::Fields(v);`).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"

namespace engine {

namespace detail {
void ReportDuplicateKind(std::string_view base, std::string_view name);
}

template <class Base>
class AssetKinds {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::shared_ptr<Base> (*make)() = nullptr;
        void (*read)(Base& object, JsonReader& reader) = nullptr;
        void (*write)(const Base& object, JsonWriter& writer) = nullptr;
        // Between the object seen as Base and as its concrete class (a file may be asked for as either).
        std::shared_ptr<void> (*asConcrete)(const std::shared_ptr<Base>& object) = nullptr;
        std::shared_ptr<Base> (*fromConcrete)(const std::shared_ptr<void>& concrete) = nullptr;
    };

    template <class Derived>
    static bool Register(std::string_view name)
    {
        static_assert(std::is_base_of_v<Base, Derived>, "a kind must derive from its base");
        static_assert(std::is_polymorphic_v<Base>, "the base of registered kinds needs a virtual destructor");
        static_assert(std::is_default_constructible_v<Derived>, "a kind needs a default constructor");
        if (Find(name) != nullptr) {
            detail::ReportDuplicateKind(ReadableTypeName<Base>(), name);
            return false;
        }
        Entry entry;
        entry.name = std::string(name);
        entry.type = typeid(Derived);
        entry.make = [] { return std::static_pointer_cast<Base>(std::make_shared<Derived>()); };
        entry.read = [](Base& object, JsonReader& reader) { static_cast<Derived&>(object).Fields(reader); };
        entry.write = [](const Base& object, JsonWriter& writer) {
            const_cast<Derived&>(static_cast<const Derived&>(object)).Fields(writer);
        };
        entry.asConcrete = [](const std::shared_ptr<Base>& object) {
            return std::static_pointer_cast<void>(std::static_pointer_cast<Derived>(object));
        };
        entry.fromConcrete = [](const std::shared_ptr<void>& concrete) {
            return std::static_pointer_cast<Base>(std::static_pointer_cast<Derived>(concrete));
        };
        Table().push_back(std::move(entry));
        return true;
    }

    static const Entry* Find(std::string_view name)
    {
        for (const Entry& entry : Table())
            if (entry.name == name) return &entry;
        return nullptr;
    }

    static const Entry* Find(std::type_index type)
    {
        for (const Entry& entry : Table())
            if (entry.type == type) return &entry;
        return nullptr;
    }

    static bool Any() { return !Table().empty(); }

    static std::string NameList()
    {
        std::string out;
        for (const Entry& entry : Table()) {
            if (!out.empty()) out += ", ";
            out += entry.name;
        }
        return out;
    }

private:
    static std::vector<Entry>& Table()
    {
        static std::vector<Entry> table;
        return table;
    }
};

// Reads `{ "type": "RingSpawner", ...fields }` into a new object of that kind.
// Makes the object only; ReadKindFields fills it. Null (with the error recorded)
// when "type" is missing or unknown.
template <class Base>
std::shared_ptr<Base> ReadKind(const Json& json, ReadContext& context)
{
    if (!json.is_object()) {
        context.Error(Expected("an object with a \"type\"", json));
        return nullptr;
    }
    const auto typeField = json.find("type");
    if (typeField == json.end()) {
        context.Error("missing \"type\" (one of " + AssetKinds<Base>::NameList() + ")");
        return nullptr;
    }
    ReadContext::Scope typeScope(context, "type");
    if (!typeField->is_string()) {
        context.Error(Expected("the name of a " + ReadableTypeName<Base>() + " kind", *typeField));
        return nullptr;
    }
    const std::string& name = typeField->template get_ref<const std::string&>();
    const auto* entry = AssetKinds<Base>::Find(name);
    if (entry == nullptr) {
        context.Error("unknown type " + typeField->dump() + " for " + ReadableTypeName<Base>() + " (one of " +
                      AssetKinds<Base>::NameList() + ")");
        return nullptr;
    }
    return entry->make();
}

// Reads the fields of an object ReadKind made (separately, so the object can be
// published before its fields are read: references between assets may cycle).
template <class Base>
void ReadKindFields(const Json& json, Base& object, ReadContext& context,
                    std::initializer_list<std::string_view> accepted = {})
{
    const auto* entry = AssetKinds<Base>::Find(typeid(object));
    JsonReader reader(json, context);
    reader.Accept("type");
    for (const std::string_view key : accepted) reader.Accept(key);
    entry->read(object, reader);
    reader.Finish();
}

template <class Base>
Json WriteKind(const Base& object, WriteContext& context)
{
    Json out = Json::object();
    const auto* entry = AssetKinds<Base>::Find(typeid(object));
    if (entry == nullptr) {
        out["type"] = nullptr; // not registered: nothing a loader could rebuild
        return out;
    }
    out["type"] = entry->name;
    JsonWriter writer(out, context);
    entry->write(object, writer);
    return out;
}

} // namespace engine

#define ENGINE_ASSETS_CAT2(a, b) a##b
#define ENGINE_ASSETS_CAT(a, b) ENGINE_ASSETS_CAT2(a, b)

// At namespace scope in a .cpp file.
#define REGISTER_ASSET_KIND(Base, Derived, Name)                                                  \
    static const bool ENGINE_ASSETS_CAT(engineAssetKind_, __COUNTER__) [[maybe_unused]] =        \
        ::engine::AssetKinds<Base>::template Register<Derived>(Name)
