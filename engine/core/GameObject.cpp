/*
 * Builds objects, links them under a parent, into a scene's roots or into the prototype list, and
 * keeps the state that follows from that place: scene, world and active flag. Live objects pass
 * activation changes and attached components on to their World. Prototypes and objects without a
 * world only have their data changed, and get no physics calls. Those calls go through
 * SendToBehaviours, which picks behaviours by overridden step.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Guard.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// The vector is taken for its buffer: clearing drops the entries but keeps the capacity, so
// attaching components allocates only once that is outgrown. The Transform is a member of the
// object and becomes entry 0.
GameObject::GameObject(std::string objectName, std::vector<Component*>&& components)
    : Object(std::move(objectName)), components_(std::move(components))
{
    kind_ = Kind::GameObject;
    transform_.gameObject_ = this;
    transform_.name = name;
    components_.clear();
    components_.push_back(&transform_);
    ComponentsChanged();
}

// Covers this object and its own behaviours only; children are left to the caller, as
// RefreshActiveFlags does.
void GameObject::SetActiveInHierarchy(bool value)
{
    activeInHierarchy_ = value;
    for (Component* c : components_) {
        AdoptFlags(*c);
    }
}

void GameObject::AdoptFlags(Component& component) const
{
    if (component.IsBehaviour()) {
        static_cast<Behaviour&>(component).objectActive_ = activeInHierarchy_;
    }
}

// The counter is shared by all objects, so a version number is never given out twice, even for
// different objects. The watcher is called last and already sees the new version.
void GameObject::ComponentsChanged()
{
    static uint64_t lastVersion = 0;
    componentsVersion_ = ++lastVersion;
    if (componentsWatch_.changed != nullptr) componentsWatch_.changed(componentsWatch_.context);
}

GameObject::~GameObject() = default;

// A child of a prototype becomes a prototype itself, with no scene or world set. Otherwise the
// world is the parent's, or the current one for a root; without one the result is null.
GameObject* GameObject::Create(std::string objectName, Transform* parent)
{
    if (parent != nullptr && parent->gameObject().prototype_) {
        GameObject* go = ObjectFactory::NewGameObject(std::move(objectName));
        go->prototype_ = true;
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->SetActiveInHierarchy(parent->gameObject().activeInHierarchy_);
        return go;
    }
    World* world = parent != nullptr ? parent->gameObject().world_ : World::Current();
    if (world == nullptr) {
        Log::Error("Cannot create \"{}\": there is no world", objectName);
        return nullptr;
    }
    GameObject* go = ObjectFactory::NewGameObject(std::move(objectName));
    go->world_ = world;
    if (parent != nullptr) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->scene_ = parent->gameObject().scene_;
        go->SetActiveInHierarchy(parent->gameObject().activeInHierarchy_);
    } else {
        go->scene_ = &world->ActiveScene();
        go->scene_->AddRoot(go);
        go->SetActiveInHierarchy(true);
    }
    return go;
}

GameObject* GameObject::CreatePrototype(std::string objectName)
{
    GameObject* go = ObjectFactory::NewGameObject(std::move(objectName));
    go->prototype_ = true;
    ObjectFactory::PrototypeRoots().push_back(go);
    return go;
}

// Unlinks the prototype before freeing its tree, so that neither the parent's child list nor the
// root list keeps a pointer to it.
void GameObject::DestroyPrototype(GameObject* prototype)
{
    if (prototype == nullptr) {
        return;
    }
    if (!prototype->prototype_) {
        Log::Error("DestroyPrototype: \"{}\" is a scene object; use Destroy", prototype->name);
        return;
    }
    if (Transform* parent = prototype->transform_.parent_) {
        std::vector<Transform*>& siblings = parent->children_;
        // Relies on parent_ and children_ agreeing: erase needs an iterator to a listed child.
        siblings.erase(std::find(siblings.begin(), siblings.end(), &prototype->transform_));
        prototype->transform_.parent_ = nullptr;
    } else {
        std::vector<GameObject*>& roots = ObjectFactory::PrototypeRoots();
        roots.erase(std::remove(roots.begin(), roots.end(), prototype), roots.end());
    }
    ObjectFactory::FreeTree(prototype, nullptr);
}

// Collects the active objects anew on each call; the first match in that order wins, so later
// duplicates are not reached.
GameObject* GameObject::Find(std::string_view objectName)
{
    std::vector<GameObject*> objects;
    detail::CollectActiveObjects(objects);
    for (GameObject* go : objects) {
        if (go->name == objectName) {
            return go;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t)
{
    std::vector<GameObject*> objects;
    detail::CollectActiveObjects(objects);
    for (GameObject* go : objects) {
        if (go->tag == t) {
            return go;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t)
{
    std::vector<GameObject*> objects;
    detail::CollectActiveObjects(objects);
    std::erase_if(objects, [t](const GameObject* go) { return go->tag != t; });
    return objects;
}

void GameObject::AttachComponent(Component* component)
{
    component->gameObject_ = this;
    component->name = name;
    components_.push_back(component);
    AdoptFlags(*component);
    ComponentsChanged();
    // The world is told last, when the component is already listed and flagged, so code run from
    // that call finds it in place.
    if (!prototype_ && world_ != nullptr) {
        world_->OnComponentAttached(*this, *component);
    }
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    scene_ = scene;
    for (Transform* child : transform_.children_) {
        child->gameObject().SetSceneRecursive(scene);
    }
}

// Parent first, because each child's flag is computed from the one just set above it. With
// activeSelf_ true but parentActive false, the object gets false, and so does everything below it.
void GameObject::RefreshActiveFlags(bool parentActive)
{
    SetActiveInHierarchy(activeSelf_ && parentActive);
    for (Transform* child : transform_.children_) {
        child->gameObject().RefreshActiveFlags(activeInHierarchy_);
    }
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value) {
        return;
    }
    const bool parentActive = transform_.parent_ == nullptr || transform_.parent_->gameObject().activeInHierarchy_;
    activeSelf_ = value;
    if (prototype_ || world_ == nullptr) {
        RefreshActiveFlags(parentActive);
        return;
    }
    // Under an inactive parent, switching on only records activeSelf_. Switching off an object
    // that is already inactive in the hierarchy likewise needs no call to the world.
    if (value && parentActive) {
        world_->ActivateTree(*this);
    } else if (!value && activeInHierarchy_) {
        world_->DeactivateTree(*this);
    }
}

// The request is looked up along the ancestors instead of being copied down, so marking a parent
// answers true for its whole subtree.
bool GameObject::IsDestroyRequested() const
{
    for (const Transform* t = &transform_; t != nullptr; t = t->parent_) {
        if (t->gameObject().destroyRequested_) {
            return true;
        }
    }
    return false;
}

template <class Call>
void GameObject::SendToBehaviours(LifecycleStep step, const char* stepName, Call call)
{
    // A reference, so size() is read afresh each round and a component added by a callback is
    // visited too, if it passes the checks below.
    const std::vector<Component*>& components = components_;
    // By index: a callback may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!c->Type().Overrides(step)) {
            continue;
        }
        // The cast holds because StepMask gives no step bits to classes that are not Behaviours.
        // enabled_ is not consulted: a disabled behaviour that has awoken still gets the call.
        auto* b = static_cast<Behaviour*>(c);
        if (b->life_.awoken) {
            detail::Guarded(b, stepName, [&] { call(*b); });
        }
    }
}

void GameObject::SendTriggerEnter(GameObject& other)
{
    if (prototype_ || world_ == nullptr) {
        return;
    }
    SendToBehaviours(kStepOnTriggerEnter, "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(other); });
}

void GameObject::SendTriggerStay(GameObject& other)
{
    if (prototype_ || world_ == nullptr) {
        return;
    }
    SendToBehaviours(kStepOnTriggerStay, "OnTriggerStay", [&](Behaviour& b) { b.OnTriggerStay(other); });
}

void GameObject::SendTriggerExit(GameObject& other)
{
    if (prototype_ || world_ == nullptr) {
        return;
    }
    SendToBehaviours(kStepOnTriggerExit, "OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(other); });
}

void GameObject::SendCollisionEnter(GameObject& other)
{
    if (prototype_ || world_ == nullptr) {
        return;
    }
    SendToBehaviours(kStepOnCollisionEnter, "OnCollisionEnter",
                     [&](Behaviour& b) { b.OnCollisionEnter(other); });
}

// Works in two stages: false asks for the object's own memory, true reads the component list and
// asks for the parts. Calling with false some time earlier keeps that read from waiting on memory.
// Prefetches are hints and change no state.
void GameObject::PrefetchComponents(bool parts) const
{
    if (!parts) {
        const char* const self = reinterpret_cast<const char*>(this);
        for (std::size_t at = 0; at < sizeof(GameObject); at += 64) __builtin_prefetch(self + at);
        __builtin_prefetch(&components_);
        return;
    }
    const std::size_t count = components_.size();
    if (count == 0) return;
    __builtin_prefetch(components_.data());
    // Whole components, not only their first lines: ending or hitting one
    // reads most of it, and a bullet's largest are 400 to 520 bytes. Lines
    // past a smaller one's end belong to its neighbour in the pool, most
    // often the same part of a bullet made (and so ending) with this one.
    constexpr std::size_t kLines = 8;
    // The first is the Transform, inside the object; a bullet has about ten.
    constexpr std::size_t kMost = 12;
    // With 15 entries, 1 to 12 are fetched: 8 lines of 64 bytes, or 512 bytes, for each, so at
    // most 96 prefetches.
    for (std::size_t k = 1; k < count && k <= kMost; ++k) {
        const char* const c = reinterpret_cast<const char*>(components_[k]);
        for (std::size_t line = 0; line < kLines; ++line) __builtin_prefetch(c + 64 * line);
    }
}

} // namespace engine
