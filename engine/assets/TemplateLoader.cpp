/*
 * Turns template files into cached prototype trees, and object trees back into JSON.
 * AcquireTemplate answers from a slot kept per database or builds the prototype through
 * ReadObjectTree, which sets the object's own values, then adds components, then children. A child
 * entry that names a template leads back into AcquireTemplate and is copied in. References between
 * objects are deferred until the whole tree exists. A slot is published before its tree is read,
 * so templates can refer to each other, while copying an unfinished one is refused.
 */
#include "engine/assets/TemplateLoader.h"

#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Prototypes built from template files, owned by their database.
struct TemplateCache final : AssetDatabase::Extension {
    // While its file is read a slot is building; afterwards it holds a finished root, or is failed
    // with a null root. Failures stay cached, so later requests are refused without reading the
    // file again.
    struct Slot {
        GameObject* root = nullptr;
        bool failed = false;
        bool building = false;
    };
    std::unordered_map<std::string, Slot> slots;

    ~TemplateCache() override
    {
        for (auto& [path, slot] : slots)
            if (slot.root != nullptr) GameObject::DestroyPrototype(slot.root);
    }
};

TemplateCache& Cache(AssetDatabase& database)
{
    // The cast is unchecked, so only a TemplateCache may be stored under this key.
    if (auto* cache = static_cast<TemplateCache*>(database.GetExtension("templates"))) return *cache;
    auto made = std::make_unique<TemplateCache>();
    TemplateCache& cache = *made;
    database.SetExtension("templates", std::move(made));
    return cache;
}

// Used for both reading and writing, which keeps the keys the same. A key left out keeps its
// default, so a missing scale means one, not zero.
struct TransformData {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    template <class V>
    void Fields(V& v)
    {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

// Levenshtein distance using a single row. After step i, row[j] is the cost of turning the first i
// characters of a into the first j of b; "Sprit" against "Sprite" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Splits the registry's name list at ", " and keeps the nearest name. The limit starts at 3 and
// must be beaten, so at most two edits earn a suggestion, and of equally near names the first
// listed wins.
std::string UnknownComponent(const std::string& name)
{
    std::string reason = "unknown component \"" + name + "\"";
    std::string best;
    std::size_t bestDistance = 3; // only close misspellings are worth suggesting
    std::string list = ComponentRegistry::NameList();
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(", ", start);
        if (end == std::string::npos) end = list.size();
        const std::string candidate = list.substr(start, end - start);
        const std::size_t d = EditDistance(name, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
        // After the last name this lands beyond the end of the list, which ends the loop.
        start = end + 2;
    }
    if (!best.empty()) reason += " (did you mean \"" + best + "\"?)";
    return reason;
}

// The component is added only once its type is known, so an entry with a bad type leaves the
// object as it was. Problems in the fields come later, when the component is already attached.
void ReadComponent(const Json& json, GameObject& object, ReadContext& context)
{
    if (!json.is_object()) {
        context.Error(Expected("a component { \"type\": ..., fields }", json));
        return;
    }
    const auto typeField = json.find("type");
    if (typeField == json.end()) {
        context.Error("missing \"type\" (the component's class)");
        return;
    }
    const ComponentKind* kind = nullptr;
    {
        // Places type errors at the key itself, such as /components/0/type, and closes before the
        // fields are read so their pointers start from the entry.
        ReadContext::Scope scope(context, "type");
        if (!typeField->is_string()) {
            context.Error(Expected("the name of a component", *typeField));
            return;
        }
        const std::string& name = typeField->get_ref<const std::string&>();
        if (name == "Transform") {
            context.Error("every object has its Transform; set it with the object's \"transform\"");
            return;
        }
        kind = ComponentRegistry::Find(name);
        if (kind == nullptr) {
            context.Error(UnknownComponent(name));
            return;
        }
    }
    Component* component = kind->add(object);
    JsonReader reader(json, context);
    // Read by hand above, so the reader has to be told that the key belongs here.
    reader.Accept("type");
    bool enabled = true;
    if (kind->isBehaviour) reader("enabled", enabled);
    kind->read(*component, reader);
    reader.Finish();
    // Applied after the fields are read. The cast result is used directly, so isBehaviour may be
    // set only for kinds derived from Behaviour.
    if (kind->isBehaviour && !enabled) dynamic_cast<Behaviour*>(component)->SetEnabled(false);
}

// A missing key counts as an empty list. Each entry is read under its own index, so an error in
// the third child is reported below /children/2.
template <class Each>
void ReadList(const Json& json, std::string_view key, ReadContext& context, Each each)
{
    const auto it = json.find(std::string(key));
    if (it == json.end()) return;
    ReadContext::Scope scope(context, key);
    if (!it->is_array()) {
        context.Error(Expected("an array", *it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        ReadContext::Scope element(context, i);
        each((*it)[i]);
    }
}

} // namespace

void ReadObjectTree(const Json& json, GameObject& object, ReadContext& context)
{
    if (!json.is_object()) {
        context.Error(Expected("an object", json));
        return;
    }
    JsonReader reader(json, context);
    // Defaults come from the object itself, so absent keys keep what it was created with; that is
    // how a root gets its file's name.
    std::string name = object.name;
    bool active = true;
    int layer = object.layer;
    std::string tag = object.tag;
    TransformData transform;
    reader("name", name);
    reader("active", active);
    reader("layer", layer, AtLeast(0), AtMost(31));
    reader("tag", tag);
    reader("transform", transform);
    reader.Accept("components");
    reader.Accept("children");
    reader.Finish();

    object.name = name;
    object.layer = layer;
    object.tag = tag;
    object.transform().SetLocalPosition(transform.position);
    object.transform().SetLocalRotation(transform.rotation);
    object.transform().SetLocalScale(transform.scale);

    ReadList(json, "components", context, [&](const Json& entry) { ReadComponent(entry, object, context); });
    ReadList(json, "children", context, [&](const Json& entry) { BuildChildEntry(entry, object.transform(), context); });
    object.SetActive(active); // a prototype: only the flag changes
}

// The mere presence of "template" selects the copy branch, whatever its value; such an entry takes
// only the overrides listed there, not components or children of its own.
GameObject* BuildChildEntry(const Json& json, Transform& parent, ReadContext& context)
{
    if (!json.is_object()) {
        context.Error(Expected("an object", json));
        return nullptr;
    }
    if (!json.contains("template")) {
        const auto name = json.find("name");
        GameObject* child =
            GameObject::Create(name != json.end() && name->is_string() ? name->get<std::string>() : "GameObject", &parent);
        ReadObjectTree(json, *child, context);
        return child;
    }

    // A copy of another template, with the few overrides a placement needs.
    JsonReader reader(json, context);
    std::string path;
    std::string name;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    reader("template", path, Required);
    reader("name", name);
    reader("active", active);
    reader("position", position);
    reader("rotation", rotation);
    reader.Finish();
    // The reader records a wrong type but does not stop, so the value is checked again before the
    // path is used.
    const auto templateField = json.find("template");
    if (!templateField->is_string()) return nullptr; // already reported

    const GameObject* prototype = nullptr;
    {
        ReadContext::Scope scope(context, "template");
        // The copy is taken at once, so a template still being built is refused; a half-read tree
        // would be copied otherwise. The context must have a database here.
        prototype = AcquireTemplate(*context.Database(), path, &context, true);
    }
    if (prototype == nullptr) return nullptr;
    GameObject* copy = Instantiate(*prototype, &parent);
    if (copy == nullptr) {
        context.Error("could not copy \"" + path + "\"");
        return nullptr;
    }
    // Tests for the key, not the value: without "position" the copy keeps the template's own,
    // while an explicit [0, 0, 0] does move it to the parent's origin.
    if (json.contains("name")) copy->name = name;
    if (json.contains("position")) copy->transform().SetLocalPosition(position);
    if (json.contains("rotation")) copy->transform().SetLocalRotation(rotation);
    if (json.contains("active")) copy->SetActive(active);
    return copy;
}

// Errors inside the template's file go to its own context and from there to the database; the
// referrer gets one line naming the file it cannot use.
const GameObject* AcquireTemplate(AssetDatabase& database, std::string_view path, ReadContext* referrer, bool forCopy)
{
    TemplateCache& cache = Cache(database);
    // A path already loaded passed the rule then; only new files are checked on disk.
    AssetPathResult resolved = NormaliseAssetPath(path);
    if (!resolved.Ok() || !cache.slots.contains(resolved.path)) resolved = database.ResolveOrReport(path, referrer);
    if (!resolved.Ok()) return nullptr;
    const std::string& key = resolved.path;

    if (const auto it = cache.slots.find(key); it != cache.slots.end()) {
        const TemplateCache::Slot& slot = it->second;
        if (slot.failed) {
            if (referrer) referrer->Error("cannot use \"" + key + "\": it has errors");
            return nullptr;
        }
        // If a.json copies b.json and b.json copies a.json, the second request for a.json finds it
        // building and is refused. That error fails b.json, which in turn fails a.json.
        if (slot.building && forCopy) {
            const std::string reason = "\"" + key + "\" would contain a copy of itself";
            if (referrer) referrer->Error(reason);
            else database.Report({AssetError(DisplayAssetPath(key), "", reason)});
            return nullptr;
        }
        // With forCopy false this may be a root still being filled. It is already set by then,
        // since nested requests start only after CreatePrototype.
        return slot.root;
    }

    ReadContext context(DisplayAssetPath(key), &database);
    TemplateCache::Slot& slot = cache.slots[key];
    slot.building = true;
    const std::optional<Json> json = database.ReadFile(key, context);
    if (json && !json->is_object()) context.Error(Expected("an object (the template's root)", *json));
    if (json && json->is_object()) {
        // Published before it is read, so templates may name each other (and themselves).
        slot.root = GameObject::CreatePrototype(std::filesystem::path(key).stem().string());
        TemplateScope scope(slot.root);
        context.SetObjects(&scope);
        ReadObjectTree(*json, *slot.root, context);
        // Runs when the tree is complete, so a reference may name an object further down the file.
        // It comes before the error count is checked, so its errors fail the template too.
        scope.RunDeferred();
        // The scope ends with this block, so the context must not keep its address.
        context.SetObjects(nullptr);
    }
    // (Map nodes stay put while nested templates are added.)
    TemplateCache::Slot& done = slot;
    done.building = false;
    if (context.ErrorCount() == 0) return done.root;

    done.failed = true;
    if (done.root != nullptr) GameObject::DestroyPrototype(done.root);
    // Cleared so that the cache's destructor does not destroy the same prototype again.
    done.root = nullptr;
    database.Report(context.Errors());
    if (referrer) referrer->Error("cannot use \"" + key + "\": it has errors");
    return nullptr;
}

const GameObject* AssetDatabase::LoadTemplate(std::string_view path) { return AcquireTemplate(*this, path, nullptr, true); }

// Asks with forCopy false, which lets a template refer to itself. On an error the old value of out
// stays.
void JsonCodec<TemplateRef>::Read(const Json& json, TemplateRef& out, ReadContext& context)
{
    if (json.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!json.is_string()) {
        context.Error(Expected("the path of a template file or null", json));
        return;
    }
    if (context.Database() == nullptr) {
        context.Error("references to templates need the asset database");
        return;
    }
    const std::string& path = json.get_ref<const std::string&>();
    // Stores the normalised path, so different spellings of one file are written back alike.
    if (const GameObject* prototype = AcquireTemplate(*context.Database(), path, &context, false))
        out = TemplateRef(NormaliseAssetPath(path).path, prototype);
}

// Goes by the path, not the prototype, so a reference whose template was unloaded still writes its
// file.
Json JsonCodec<TemplateRef>::Write(const TemplateRef& value, WriteContext&)
{
    return value.Path().empty() ? Json(nullptr) : Json(value.Path());
}

namespace {

// Writes the full tree recursively, defaults included. A child that was copied from a template
// comes out as an inline object, not as a "template" entry.
Json WriteObject(const GameObject& object, WriteContext& context)
{
    Json out = Json::object();
    out["name"] = object.name;
    out["active"] = object.ActiveSelf();
    out["layer"] = object.layer;
    out["tag"] = object.tag;
    // Initialised by position, so the order must match the members of TransformData.
    TransformData transform{object.transform().LocalPosition(), object.transform().LocalRotation(),
                            object.transform().LocalScale()};
    out["transform"] = WriteJson(transform, context);
    Json components = Json::array();
    for (const Component* component : object.Components()) {
        const ComponentKind* kind = ComponentRegistry::Find(typeid(*component));
        if (kind == nullptr) continue; // the Transform, or a class data cannot name
        Json entry = Json::object();
        entry["type"] = kind->name;
        if (kind->isBehaviour) entry["enabled"] = dynamic_cast<const Behaviour*>(component)->Enabled();
        JsonWriter writer(entry, context);
        kind->write(*component, writer);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : object.transform().Children()) children.push_back(WriteObject(child->gameObject(), context));
    out["children"] = std::move(children);
    return out;
}

} // namespace

// The scope must be set before writing starts, because references are written as paths from this
// root.
Json WriteObjectTree(const GameObject& root)
{
    TemplateScope scope(const_cast<GameObject*>(&root));
    WriteContext context;
    context.SetObjects(&scope);
    return WriteObject(root, context);
}

} // namespace engine
