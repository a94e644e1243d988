#pragma once

// Loads designer assets (JSON files under assets/) once and shares them
// read-only. Every path is relative to the root and must stay inside it.
//
//     const ShooterConfig* config = AssetDatabase::Current().Load<ShooterConfig>("shooters/ring.json");
//     if (!config) ... // the errors were logged and kept in Errors()
//
// A file's problems are all reported (one line each, naming file, field and
// reason); a file with any problem does not load. Load never throws; Require
// throws the first problem as an AssetError.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/MathCodecs.h"
#include "engine/assets/StdCodecs.h"

namespace engine {

class GameObject;

class AssetDatabase {
public:
    // Rooted at the project's assets/ folder unless told otherwise.
    AssetDatabase();
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database that Resources, scene loading and templates use: the one made
    // current last (until it is destroyed), else a process-wide one at Paths::AssetsDir().
    static AssetDatabase& Current();
    void MakeCurrent();

    const std::filesystem::path& Root() const { return root_; }
    // Forgets everything loaded (references to it read as empty).
    void SetRoot(std::filesystem::path root);

    // The asset at `path`, or null (errors logged and kept). Loaded once; later calls share it.
    // For GameObject, the prototype tree of a template file (see LoadTemplate).
    template <class T>
    const T* Load(std::string_view path)
    {
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) return LoadTemplate(path);
        else return LoadShared<T>(path).get();
    }
    template <class T>
    std::shared_ptr<const T> LoadShared(std::string_view path)
    {
        return Acquire<T>(path, nullptr);
    }
    // As Load, but a problem is thrown as an AssetError.
    template <class T>
    const T& Require(std::string_view path)
    {
        const std::size_t before = errors_.size();
        const T* asset = Load<T>(path);
        if (asset == nullptr) ThrowFirstErrorSince(before, path);
        return *asset;
    }

    // The prototype object tree of a template file ("templates/bullet.json"), built once:
    // never in a scene, never ticked; Instantiate copies it. Null on errors (logged, kept).
    const GameObject* LoadTemplate(std::string_view path);

    // Reads `text` (not a file) as an asset, e.g. for tests and tools; `displayName`
    // names it in messages. Not cached.
    template <class T>
    std::shared_ptr<const T> LoadFromText(std::string_view text, std::string displayName);

    // Every problem reported since the last ClearErrors, in order.
    const AssetErrors& Errors() const { return errors_; }
    bool HasErrors() const { return !errors_.empty(); }
    void ClearErrors() { errors_.clear(); }

    // Unloads everything; AssetRefs to it read as empty, prototypes are destroyed.
    void Clear();

    // --- for the readers of reference fields ---------------------------------------------
    // The asset named by `path` from inside another file's field (`referrer`, whose
    // current pointer names that field). Null with an error at the field on failure.
    template <class T>
    std::shared_ptr<T> Acquire(std::string_view path, ReadContext* referrer);
    // An asset written inline in another file, kept alive by the database.
    template <class T>
    std::shared_ptr<T> AdoptInline(const Json& json, ReadContext& context);
    // Reads and parses a file under the root; problems go to `context`.
    std::optional<Json> ReadFile(const std::string& normalisedPath, ReadContext& context) const;
    // Logs and keeps problems of a finished load.
    void Report(const AssetErrors& errors);
    // Applies the path rule; a refused path is reported at the referrer's field (or on its own).
    AssetPathResult ResolveOrReport(std::string_view path, ReadContext* referrer);

    // Template files (prototype object trees) are kept here too; see TemplateLoader.h.
    struct Extension {
        virtual ~Extension() = default;
    };
    Extension* GetExtension(std::string_view key) const;
    void SetExtension(std::string key, std::unique_ptr<Extension> extension);

private:
    struct Slot {
        std::string typeName; // the concrete class, as data names it
        bool failed = false;
        // The object as its concrete class; every other view is derived from it.
        std::type_index concreteType = typeid(void);
        std::shared_ptr<void> concrete;
        // The object as the type it was first asked for.
        std::type_index loadedAs = typeid(void);
        std::shared_ptr<void> loaded;

        template <class T>
        std::shared_ptr<T> View() const;
    };

    template <class T>
    std::shared_ptr<T> Create(const Json& json, ReadContext& context);
    template <class T>
    void ReadFields(const Json& json, T& object, ReadContext& context, std::string_view fallbackName);

    Slot* FindSlot(const std::string& key);
    // Ends a load: on problems the slot fails, they are reported and the referrer's field names it.
    bool FinishLoad(const std::string& key, ReadContext& context, ReadContext* referrer);
    [[noreturn]] void ThrowFirstErrorSince(std::size_t before, std::string_view path) const;

    std::filesystem::path root_;
    std::unordered_map<std::string, Slot> slots_;
    std::vector<std::shared_ptr<const void>> inline_;
    std::unordered_map<std::string, std::unique_ptr<Extension>> extensions_;
    AssetErrors errors_;
};

// ----------------------------------------------------------------------------------------

template <class T>
std::shared_ptr<T> AssetDatabase::Slot::View() const
{
    if (loadedAs == typeid(T)) return std::static_pointer_cast<T>(loaded);
    if (concreteType == typeid(T)) return std::static_pointer_cast<T>(concrete);
    if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* kind = AssetKinds<T>::Find(concreteType)) return kind->fromConcrete(concrete);
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> AssetDatabase::Create(const Json& json, ReadContext& context)
{
    if (!json.is_object()) {
        context.Error(Expected("an object", json));
        return nullptr;
    }
    if constexpr (std::is_polymorphic_v<T>) {
        if (AssetKinds<T>::Any()) return ReadKind<T>(json, context);
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        return std::make_shared<T>();
    } else {
        context.Error("no kinds of " + ReadableTypeName<T>() + " are registered");
        return nullptr;
    }
}

template <class T>
void AssetDatabase::ReadFields(const Json& json, T& object, ReadContext& context, std::string_view fallbackName)
{
    // Every asset keeps its own name: from the file's "name", else the file name.
    if constexpr (requires { requires std::is_same_v<decltype(object.name), std::string>; }) {
        if (const auto it = json.find("name"); it != json.end()) {
            ReadContext::Scope scope(context, "name");
            JsonCodec<std::string>::Read(*it, object.name, context);
        }
        if (object.name.empty()) object.name = std::string(fallbackName);
    }
    if constexpr (std::is_polymorphic_v<T>) {
        if (AssetKinds<T>::Find(typeid(object)) != nullptr) {
            ReadKindFields<T>(json, object, context, {"name"});
            return;
        }
    }
    if constexpr (HasFields<T>) {
        JsonReader reader(json, context);
        reader.Accept("name");
        // A kind's file asked for as its own class still says which class it is.
        if (const auto it = json.find("type"); it != json.end()) {
            reader.Accept("type");
            if (!it->is_string() || it->template get_ref<const std::string&>() != ReadableTypeName<T>()) {
                ReadContext::Scope scope(context, "type");
                context.Error("this file is read as a " + ReadableTypeName<T>() + ", but it says " + it->dump());
            }
        }
        object.Fields(reader);
        reader.Finish();
    }
}

template <class T>
std::shared_ptr<T> AssetDatabase::Acquire(std::string_view path, ReadContext* referrer)
{
    static_assert(!std::is_same_v<std::remove_const_t<T>, GameObject>,
                  "templates are loaded with LoadTemplate (TemplateLoader.h) or Resources::Load<GameObject>");
    using Plain = std::remove_const_t<T>;
    // A path already loaded passed the rule then; only new files are checked on disk.
    AssetPathResult resolved = NormaliseAssetPath(path);
    if (!resolved.Ok() || FindSlot(resolved.path) == nullptr) resolved = ResolveOrReport(path, referrer);
    if (!resolved.Ok()) return nullptr;
    const std::string& key = resolved.path;

    if (Slot* slot = FindSlot(key)) {
        if (slot->failed) {
            if (referrer) referrer->Error("cannot use \"" + key + "\": it has errors");
            return nullptr;
        }
        if (auto view = slot->View<Plain>()) return view;
        const std::string reason = "is a " + slot->typeName + ", not a " + ReadableTypeName<Plain>();
        if (referrer) referrer->Error("\"" + key + "\" " + reason);
        else Report({AssetError(DisplayAssetPath(key), "", reason)});
        return nullptr;
    }

    ReadContext context(DisplayAssetPath(key), this);
    const std::optional<Json> json = ReadFile(key, context);
    std::shared_ptr<Plain> object = json ? Create<Plain>(*json, context) : nullptr;
    if (!object) {
        slots_[key].failed = true;
        FinishLoad(key, context, referrer);
        return nullptr;
    }

    // Published before its fields are read, so assets that name each other resolve.
    Slot& slot = slots_[key];
    slot.loadedAs = typeid(Plain);
    slot.loaded = std::static_pointer_cast<void>(object);
    slot.concreteType = typeid(Plain);
    slot.concrete = slot.loaded;
    slot.typeName = ReadableTypeName<Plain>();
    if constexpr (std::is_polymorphic_v<Plain>) {
        if (const auto* kind = AssetKinds<Plain>::Find(typeid(*object))) {
            slot.typeName = kind->name;
            slot.concreteType = kind->type;
            slot.concrete = kind->asConcrete(object);
        }
    }
    const std::string stem = std::filesystem::path(key).stem().string();
    ReadFields(*json, *object, context, stem);
    if (!FinishLoad(key, context, referrer)) return nullptr;
    return object;
}

template <class T>
std::shared_ptr<T> AssetDatabase::AdoptInline(const Json& json, ReadContext& context)
{
    using Plain = std::remove_const_t<T>;
    std::shared_ptr<Plain> object = Create<Plain>(json, context);
    if (!object) return nullptr;
    inline_.push_back(object);
    ReadFields(json, *object, context, {});
    return object;
}

template <class T>
std::shared_ptr<const T> AssetDatabase::LoadFromText(std::string_view text, std::string displayName)
{
    ReadContext context(std::move(displayName), this);
    const std::optional<Json> parsed = ParseDesignerJson(text, context);
    if (!parsed) {
        Report(context.Errors());
        return nullptr;
    }
    const Json& json = *parsed;
    std::shared_ptr<T> object = Create<T>(json, context);
    if (object) ReadFields(json, *object, context, {});
    if (context.ErrorCount() != 0) {
        Report(context.Errors());
        return nullptr;
    }
    inline_.push_back(object);
    return object;
}

// References to other assets.
template <class T>
struct JsonCodec<AssetRef<T>> {
    static void Read(const Json& json, AssetRef<T>& out, ReadContext& context)
    {
        if (json.is_null()) {
            out = AssetRef<T>();
            return;
        }
        AssetDatabase* database = context.Database();
        if (database == nullptr) {
            context.Error("references to other assets need the asset database");
            return;
        }
        if (json.is_string()) {
            const std::string& text = json.template get_ref<const std::string&>();
            std::shared_ptr<T> object = database->template Acquire<T>(text, &context);
            if (object) out = AssetRef<T>(NormaliseAssetPath(text).path, object);
            return;
        }
        if (json.is_object()) {
            std::shared_ptr<T> object = database->template AdoptInline<T>(json, context);
            if (object) out = AssetRef<T>(std::string(), object);
            return;
        }
        context.Error(Expected("a path under assets/, an inline object or null", json));
    }

    static Json Write(const AssetRef<T>& value, WriteContext& context)
    {
        if (!value.Path().empty()) return Json(value.Path());
        if (const T* object = value.Get()) {
            using Plain = std::remove_const_t<T>;
            if constexpr (std::is_polymorphic_v<Plain>) {
                if (AssetKinds<Plain>::Find(typeid(*object)) != nullptr) return WriteKind<Plain>(*object, context);
            }
            if constexpr (HasFields<Plain>) {
                Json out = Json::object();
                WriteRecordInto(out, *object, context);
                return out;
            }
        }
        return Json(nullptr);
    }
};

} // namespace engine
