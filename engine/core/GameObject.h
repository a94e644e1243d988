#pragma once

// A scene object: a name, a Transform, an ordered list of components (the
// template's first, then those added later), and an active flag.
//
// Prototypes are template trees that live outside every scene: the asset
// database builds them once, Instantiate copies them. They are never ticked
// and no lifecycle step ever runs on them.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
private:
    // Read for every behaviour at every frame step, so they come first and
    // share the object's first cache line; the Transform follows at once.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool prototype_ = false;
    // See ComponentsVersion(). Bullets check it every frame, so it sits with
    // the flags, just before the Transform, where the frame step asks for it.
    uint64_t componentsVersion_ = 0;
    Transform transform_;

public:
    // An empty active object in the active scene (or under `parent`, in the
    // parent's scene; under a prototype parent it is a prototype too). Null
    // with an error line when there is no world.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A template root outside every scene. Owned by the engine until
    // DestroyPrototype; needs no world.
    static GameObject* CreatePrototype(std::string name);
    // Frees a prototype tree at once (no lifecycle steps run on prototypes).
    static void DestroyPrototype(GameObject* prototype);

    // First active object with that name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Makes the component and, on an active scene object, runs its Awake and
    // OnEnable before returning.
    template <class T, class... A>
    T* AddComponent(A&&... args);

    // Lookups by class or interface (as dynamic_cast would find them), in
    // component order.
    template <class I>
    I* GetComponent() const;
    template <class I>
    bool TryGetComponent(I*& out) const;
    template <class I>
    std::vector<I*> GetComponents() const;
    template <class I>
    void GetComponents(std::vector<I*>& out) const; // appends
    // Self first, then children depth-first. Inactive objects are skipped
    // unless includeInactive.
    template <class I>
    I* GetComponentInChildren(bool includeInactive = false) const;
    template <class I>
    std::vector<I*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class I>
    I* GetComponentInParent(bool includeInactive = false) const;
    template <class I>
    std::vector<I*> GetComponentsInParent(bool includeInactive = false) const;

    std::span<Component* const> Components() const { return components_; }
    // Asks memory for the object's component list (`parts` false) or for its
    // components (true, once the list has arrived), ahead of a pass that
    // visits them all: objects that end after a while are cold.
    void PrefetchComponents(bool parts) const;
    // Changes whenever a component is added to or removed from this object,
    // and never takes a value twice (over all objects): a lookup cached
    // together with it stays right while this still reads the same.
    uint64_t ComponentsVersion() const { return componentsVersion_; }
    // One party may ask to be told, through `changed(context)`, whenever that
    // version changes, instead of reading it every frame (a system stepping
    // thousands of objects does). An empty watch stops the calls.
    struct ComponentsWatch {
        void (*changed)(void* context) = nullptr;
        void* context = nullptr;
    };
    void SetComponentsWatch(ComponentsWatch watch) { componentsWatch_ = watch; }

    // Deactivating calls OnDisable on the enabled behaviours of the object and
    // its children and ends their routines and delayed calls; activating calls
    // (Awake if never run and) OnEnable on them.
    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Null for prototypes.
    Scene* GetScene() const { return scene_; }
    World* GetWorld() const { return world_; }
    bool IsPrototype() const { return prototype_; }
    // True once Destroy was called on it or a parent; it stays readable and
    // findable until the destruction takes effect at the end of the frame.
    bool IsDestroyRequested() const;

    // Physics calls into every behaviour of this object that overrides them
    // (enabled or not, as long as the object is a live scene object), guarded.
    void SendTriggerEnter(GameObject& other);
    void SendTriggerStay(GameObject& other);
    void SendTriggerExit(GameObject& other);
    void SendCollisionEnter(GameObject& other);

    ~GameObject() override;

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend struct ObjectFactory;

    // `components` is a spare list whose memory is reused (it is cleared).
    GameObject(std::string objectName, std::vector<Component*>&& components);

    void AttachComponent(Component* component);
    void ComponentsChanged();
    // Every change of activeInHierarchy_ goes through here, and every
    // component joining the object through AdoptFlags: the object's
    // behaviours keep a copy of the flag.
    void SetActiveInHierarchy(bool value);
    void AdoptFlags(Component& component) const;
    template <class Call>
    void SendToBehaviours(LifecycleStep step, const char* stepName, Call call);
    void SetSceneRecursive(Scene* scene);
    // Recomputes ActiveInHierarchy down the tree without any lifecycle call.
    void RefreshActiveFlags(bool parentActive);
    template <class I>
    void CollectInChildren(std::vector<I*>& out, bool includeInactive) const;
    template <class I>
    I* FirstInChildren(bool includeInactive) const;

    std::vector<Component*> components_; // [0] is &transform_
    ComponentsWatch componentsWatch_;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    int32_t rootIndex_ = -1; // slot in the scene's root list while a root
    bool destroyRequested_ = false;
};

// ---- templates ----

template <class T, class... A>
T* GameObject::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    static_assert(std::is_same_v<typename T::EngineComponentSelf, T>, "put ENGINE_COMPONENT(T) in the class body");
    T* component = ComponentAllocator<T>::New(std::forward<A>(args)...);
    AttachComponent(component);
    return component;
}

template <class I>
I* GameObject::GetComponent() const
{
    if constexpr (std::is_same_v<I, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        for (Component* c : components_) {
            if (I* found = detail::CastComponent<I>(c)) {
                return found;
            }
        }
        return nullptr;
    }
}

template <class I>
bool GameObject::TryGetComponent(I*& out) const
{
    out = GetComponent<I>();
    return out != nullptr;
}

template <class I>
void GameObject::GetComponents(std::vector<I*>& out) const
{
    for (Component* c : components_) {
        if (I* found = detail::CastComponent<I>(c)) {
            out.push_back(found);
        }
    }
}

template <class I>
std::vector<I*> GameObject::GetComponents() const
{
    std::vector<I*> out;
    GetComponents<I>(out);
    return out;
}

template <class I>
I* GameObject::FirstInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (I* found = GetComponent<I>()) {
        return found;
    }
    for (const Transform* child : transform_.Children()) {
        if (I* found = child->gameObject().FirstInChildren<I>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class I>
void GameObject::CollectInChildren(std::vector<I*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    GetComponents<I>(out);
    for (const Transform* child : transform_.Children()) {
        child->gameObject().CollectInChildren<I>(out, includeInactive);
    }
}

template <class I>
I* GameObject::GetComponentInChildren(bool includeInactive) const
{
    return FirstInChildren<I>(includeInactive);
}

template <class I>
std::vector<I*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<I*> out;
    CollectInChildren<I>(out, includeInactive);
    return out;
}

template <class I>
I* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy_) {
            continue;
        }
        if (I* found = go.GetComponent<I>()) {
            return found;
        }
    }
    return nullptr;
}

template <class I>
std::vector<I*> GameObject::GetComponentsInParent(bool includeInactive) const
{
    std::vector<I*> out;
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        if (includeInactive || go.activeInHierarchy_) {
            go.GetComponents<I>(out);
        }
    }
    return out;
}

// ---- Component forwarders ----


template <class I>
I* Component::GetComponent() const
{
    return gameObject_->GetComponent<I>();
}
template <class I>
bool Component::TryGetComponent(I*& out) const
{
    return gameObject_->TryGetComponent<I>(out);
}
template <class I>
std::vector<I*> Component::GetComponents() const
{
    return gameObject_->GetComponents<I>();
}
template <class I>
I* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<I>(includeInactive);
}
template <class I>
std::vector<I*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentsInChildren<I>(includeInactive);
}
template <class I>
I* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_->GetComponentInParent<I>(includeInactive);
}

} // namespace engine
