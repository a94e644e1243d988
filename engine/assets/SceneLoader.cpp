/*
 * Builds a scene in two stages: the JSON array is read into prototypes under one holder, then each
 * root is instantiated separately. Read errors end the load before the first copy is made.
 * Separate copies would leave references between roots pointing at the prototypes, so a map from
 * prototype instance IDs to copies redirects them before the copies are activated.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectRefs.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Pairs every object and component of a prototype tree with its copy (same shape, same order).
void MapCopies(const GameObject& original, GameObject& copy, RefRemap& remap)
{
    // Pairing by index relies on the copy keeping the order of components and children; if the
    // lengths differ, the extra items stay unmapped.
    remap.Add(original.GetInstanceID(), &copy);
    const auto from = original.Components();
    const auto to = copy.Components();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) remap.Add(from[i]->GetInstanceID(), to[i]);
    const auto& fromChildren = original.transform().Children();
    const auto& toChildren = copy.transform().Children();
    for (std::size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i)
        MapCopies(fromChildren[i]->gameObject(), toChildren[i]->gameObject(), remap);
}

// Must run after every root has been mapped, since a component may refer to an object in a later
// root.
void RemapTree(GameObject& object, const RefRemap& remap)
{
    for (Component* component : object.Components()) component->RemapRefs(remap);
    for (Transform* child : object.transform().Children()) RemapTree(child->gameObject(), remap);
}

} // namespace

bool LoadSceneFromAssets(AssetDatabase& database, Scene& /*scene*/, const std::string& name)
{
    const std::string path = "scenes/" + name + ".json";
    const AssetPathResult resolved = database.ResolveOrReport(path, nullptr);
    if (!resolved.Ok()) return false;

    ReadContext context(DisplayAssetPath(resolved.path), &database);
    const std::optional<Json> json = database.ReadFile(resolved.path, context);
    if (json && !json->is_array()) context.Error(Expected("an array of root objects", *json));
    if (!json || !json->is_array()) {
        database.Report(context.Errors());
        return false;
    }

    // Built as one prototype first, so a broken scene adds nothing and references
    // across roots resolve before anything wakes up.
    GameObject* holder = GameObject::CreatePrototype(name);
    // References wait in this scope until RunDeferred, so a root may name one further down the
    // array.
    SceneScope scope(holder);
    context.SetObjects(&scope);
    for (std::size_t i = 0; i < json->size(); ++i) {
        ReadContext::Scope element(context, i);
        BuildChildEntry((*json)[i], holder->transform(), context);
    }
    scope.RunDeferred();
    context.SetObjects(nullptr);
    if (context.ErrorCount() != 0) {
        GameObject::DestroyPrototype(holder);
        database.Report(context.Errors());
        return false;
    }

    const std::vector<Transform*> roots = holder->transform().Children();
    // Entry i of roots, active and copies belongs to the same object; a failed copy is still
    // pushed as null to keep the indices aligned.
    std::vector<bool> active;
    for (Transform* root : roots) {
        active.push_back(root->gameObject().ActiveSelf());
        root->gameObject().SetActive(false); // copies start asleep
    }
    RefRemap remap;
    std::vector<GameObject*> copies;
    bool complete = true;
    for (Transform* root : roots) {
        GameObject* copy = Instantiate(root->gameObject()); // a root of the active scene: `scene`
        if (copy != nullptr) MapCopies(root->gameObject(), *copy, remap);
        complete = complete && copy != nullptr;
        copies.push_back(copy);
    }
    for (GameObject* copy : copies)
        if (copy != nullptr) RemapTree(*copy, remap);
    // Activation comes last, so an Awake in the first root already finds its references to the
    // other copies in place.
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (copies[i] != nullptr) copies[i]->SetActive(active[i]);
    GameObject::DestroyPrototype(holder);
    return complete;
}

// The installed function keeps the raw pointer, so a database passed here must outlive its use by
// the world.
void InstallSceneLoader(World& world, AssetDatabase* database)
{
    world.SetSceneLoader([database](Scene& scene, const std::string& name) {
        return LoadSceneFromAssets(database != nullptr ? *database : AssetDatabase::Current(), scene, name);
    });
}

} // namespace engine
