/*
 * Copies object trees, places the copies in a scene or prototype, and routes destruction requests.
 * A copy is made in passes: CloneTree duplicates the tree and records each original-to-clone pair,
 * RemapRefs then lets the cloned components redirect their references, and only after parent,
 * world, scene and pose are set is the tree activated. That order matters because activation runs
 * user code, which must find a complete tree. The free Instantiate overloads only choose arguments
 * for ObjectFactory::Instantiate. Destroy frees prototypes at once but hands scene objects to
 * their world.
 */
#include "engine/core/Instantiate.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Guard.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// Copies one object, then its children recursively, and returns a detached tree with no parent,
// world or scene. If anything throws, each level frees its own partial copy and rethrows. A child
// is linked only once it is complete, so no subtree is freed twice.
GameObject* ObjectFactory::CloneTree(const GameObject& original, RefRemap& remap)
{
    GameObject* copy = NewGameObject(original.name);
    copy->layer = original.layer;
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    // New objects start out active, but the copy must stay inactive in the hierarchy until
    // Instantiate activates it. activeSelf_ keeps the original's value and decides that later.
    copy->SetActiveInHierarchy(false);
    const Transform& from = original.transform_;
    Transform& to = copy->transform_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    remap.Add(original.GetInstanceID(), copy);
    remap.Add(from.GetInstanceID(), &to);
    try {
        copy->components_.reserve(original.components_.size());
        // Starts at 1 because slot 0 is the Transform, which is a member of the object and was
        // copied field by field above.
        for (std::size_t i = 1; i < original.components_.size(); ++i) {
            const Component* c = original.components_[i];
            const ComponentType& type = c->Type();
            if (type.clone == nullptr) {
                // Leaving one out shifts the later components down a slot, which is why
                // CorrespondingComponent cannot rely on the index alone.
                Log::Error("Instantiate \"{}\": component {} cannot be copied and is left out", original.name, type.name);
                continue;
            }
            Component* cc = type.clone(*c);
            // The clone must belong to the copy and must not start out marked for destruction,
            // whatever the clone function carried over.
            cc->gameObject_ = copy;
            cc->destroyRequested_ = false;
            copy->components_.push_back(cc);
            copy->AdoptFlags(*cc);
            copy->ComponentsChanged();
            remap.Add(c->GetInstanceID(), cc);
        }
        for (const Transform* child : from.children_) {
            GameObject* childCopy = CloneTree(child->gameObject(), remap);
            childCopy->transform_.parent_ = &to;
            to.children_.push_back(&childCopy->transform_);
        }
    } catch (...) {
        FreeTree(copy, nullptr);
        throw;
    }
    return copy;
}

void ObjectFactory::SetLinks(GameObject& go, World* world, Scene* scene, bool prototype)
{
    go.world_ = world;
    go.scene_ = scene;
    go.prototype_ = prototype;
    for (Transform* child : go.transform_.children_) {
        SetLinks(child->gameObject(), world, scene, prototype);
    }
}

// Returns null, after an error line, when there is no world or copying fails; a failed copy leaves
// nothing attached. A prototype parent makes the copy a prototype, which needs no world.
GameObject* ObjectFactory::Instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                                       const Quaternion* rotation, bool instantiateInWorldSpace)
{
    const bool asPrototype = parent != nullptr && parent->gameObject().prototype_;
    World* world = asPrototype ? nullptr : (parent != nullptr ? parent->gameObject().world_ : World::Current());
    if (!asPrototype && world == nullptr) {
        Log::Error("Cannot instantiate \"{}\": there is no world", original.name);
        return nullptr;
    }

    // Kept across calls to avoid allocating for every bullet; a copy
    // constructor that instantiates gets a fresh one.
    static RefRemap shared;
    static bool sharedBusy = false;
    RefRemap local;
    RefRemap& remap = sharedBusy ? local : shared;
    // Only the call that claimed the shared map may release it. A nested call sees sharedBusy
    // already true, works on its local map and leaves the flag set for the outer call.
    const bool ownsShared = !sharedBusy;
    sharedBusy = true;
    remap.Clear();

    GameObject* copy = nullptr;
    try {
        copy = CloneTree(original, remap);
    } catch (const std::exception& e) {
        Log::Error("Instantiate \"{}\": copying failed: {}", original.name, e.what());
    } catch (...) {
        Log::Error("Instantiate \"{}\": copying failed", original.name);
    }
    if (copy == nullptr) {
        if (ownsShared) {
            sharedBusy = false;
        }
        return nullptr;
    }
    // Runs after the whole tree is cloned, so a component can also be pointed at clones made after
    // its own. If one RemapRefs throws, the error is logged and the others still run.
    for (std::size_t i = 0; i < remap.Size(); ++i) {
        Object* clone = remap.At(i).clone;
        if (clone->IsComponent() && !clone->IsTransform()) {
            auto* c = static_cast<Component*>(clone);
            detail::Guarded(c, "RemapRefs", [&] { c->RemapRefs(remap); });
        }
    }
    // Released before activation, so an Awake that instantiates can use the shared map again.
    if (ownsShared) {
        sharedBusy = false;
    }

    // Where it goes.
    const Vector3 worldPosition = original.transform_.Position();
    const Quaternion worldRotation = original.transform_.Rotation();
    Scene* scene = nullptr;
    if (parent != nullptr) {
        // Attaching only after cloning means that a parent inside the original's own tree does not
        // cause the copy to be copied into itself.
        copy->transform_.parent_ = parent;
        parent->children_.push_back(&copy->transform_);
        scene = parent->gameObject().scene_;
    } else {
        scene = &world->ActiveScene();
        scene->AddRoot(copy);
    }
    // Set every link of the tree before any lifecycle call.
    SetLinks(*copy, world, scene, asPrototype);
    Transform& t = copy->transform_;
    // An explicit position brings its rotation, both in world space. Otherwise the copy keeps the
    // original's world pose, unless it has a parent and instantiateInWorldSpace is false: then the
    // copied local values stand. For example, local position (0,1,0) under an unrotated, unscaled
    // parent at (5,0,0) gives world (5,1,0).
    if (position != nullptr) {
        t.SetPosition(*position);
        t.SetRotation(rotation != nullptr ? *rotation : Quaternion::Identity());
    } else if (parent == nullptr || instantiateInWorldSpace) {
        t.SetPosition(worldPosition);
        t.SetRotation(worldRotation);
    }

    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
    // Prototypes get their flags without lifecycle calls. A scene copy that is inactive itself or
    // under an inactive parent is not activated and keeps the false flags from CloneTree.
    if (asPrototype) {
        copy->RefreshActiveFlags(parentActive);
    } else if (copy->activeSelf_ && parentActive) {
        world->ActivateTree(*copy);
    }
    return copy;
}

// Appends the active objects of the active scene, then those of the persistent scene. An inactive
// object is never pushed, so its whole subtree is skipped. Root slots may be null and are passed
// over.
void ObjectFactory::CollectActive(World& world, std::vector<GameObject*>& out)
{
    std::vector<GameObject*> stack;
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (GameObject* root : scene->roots_) {
            if (root == nullptr || !root->activeInHierarchy_) {
                continue;
            }
            // Depth-first, children in sibling order.
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                out.push_back(go);
                const std::vector<Transform*>& children = go->transform_.children_;
                // Pushed in reverse because the stack pops the last entry first: for children A
                // and B, B goes in before A, so A and all its descendants come out before B.
                for (auto it = children.rbegin(); it != children.rend(); ++it) {
                    if ((*it)->gameObject().activeInHierarchy_) {
                        stack.push_back(&(*it)->gameObject());
                    }
                }
            }
        }
    }
}

GameObject* Instantiate(const GameObject& original) { return ObjectFactory::Instantiate(original, nullptr, nullptr, nullptr, false); }

GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace)
{
    return ObjectFactory::Instantiate(original, parent, nullptr, nullptr, instantiateInWorldSpace);
}

// With a position given, the world-space flag passed here has no effect.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent)
{
    return ObjectFactory::Instantiate(original, parent, &position, &rotation, true);
}

GameObject* Instantiate(const GameObject* original)
{
    if (original == nullptr) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    return Instantiate(*original);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace)
{
    if (original == nullptr) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    return Instantiate(*original, parent, instantiateInWorldSpace);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent)
{
    if (original == nullptr) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    return Instantiate(*original, position, rotation, parent);
}

namespace detail {

// Finds the counterpart of a component in a copy by its slot, provided both lists have the same
// length. With four components on each side, slot 2 maps to slot 2. If the lengths differ, the
// first component of exactly the same type is returned, which need not be the matching one when
// there are several.
Component* CorrespondingComponent(const Component& component, GameObject* copy)
{
    if (copy == nullptr || !component.HasGameObject()) {
        return nullptr;
    }
    const std::span<Component* const> from = component.gameObject().Components();
    const std::span<Component* const> to = copy->Components();
    const auto it = std::find(from.begin(), from.end(), &component);
    const std::size_t index = static_cast<std::size_t>(it - from.begin());
    if (from.size() == to.size() && index < to.size()) {
        return to[index];
    }
    // Some component could not be copied: fall back to the first of the same class.
    for (Component* c : to) {
        if (&c->Type() == &component.Type()) {
            return c;
        }
    }
    return nullptr;
}

// Without a current world the list is left as it was, so the lookups built on it find nothing.
void CollectActiveObjects(std::vector<GameObject*>& out)
{
    if (World* world = World::Current()) {
        ObjectFactory::CollectActive(*world, out);
    }
}

} // namespace detail

// Null is ignored. Prototypes are handled first because they belong to no world and must not fall
// through to the current one.
void Destroy(Object* object, float delay)
{
    if (object == nullptr) {
        return;
    }
    World* world = nullptr;
    if (object->IsGameObject()) {
        auto* go = static_cast<GameObject*>(object);
        if (go->IsPrototype()) {
            GameObject::DestroyPrototype(go);
            return;
        }
        world = go->GetWorld();
    } else if (object->IsComponent() && static_cast<Component*>(object)->HasGameObject()) {
        auto* c = static_cast<Component*>(object);
        if (c->gameObject().IsPrototype()) {
            // A Transform is part of its object and cannot be removed alone, so the request is
            // ignored.
            if (!c->IsTransform()) {
                ObjectFactory::DestroyPrototypeComponent(c);
            }
            return;
        }
        world = c->gameObject().GetWorld();
    }
    // Objects with no world of their own, such as a detached component, fall back to the current
    // world.
    if (world == nullptr) {
        world = World::Current();
    }
    if (world == nullptr) {
        Log::Error("Cannot destroy \"{}\": there is no world", object->name);
        return;
    }
    world->RequestDestroy(object, delay);
}

// Accepts a game object or one of its components, which stands for its owner. Null and detached
// components are ignored silently; an object without a world, such as a prototype, gives an error
// line.
void DontDestroyOnLoad(Object* object)
{
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->HasGameObject()) {
            go = &c->gameObject();
        }
    }
    if (go == nullptr) {
        return;
    }
    if (World* world = go->GetWorld()) {
        world->DontDestroyOnLoad(go);
    } else {
        Log::Error("DontDestroyOnLoad: \"{}\" is not a scene object", go->name);
    }
}

} // namespace engine
