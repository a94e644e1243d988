#pragma once

// Making, destroying and finding scene objects; all work on World::Current().

#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Copies the object and its children (a live object or a prototype): each
// component through its copy constructor, Refs into the copied tree pointed at
// the copy. Awake and OnEnable of the copy's active behaviours run inside the
// call; Start in the next frame's first-frame step. Without a parent the copy
// is a root of the active scene at the original's world position and
// rotation; under a parent it keeps the original's local values; with a
// position and rotation those are world values. Under a prototype parent the
// copy is part of that prototype (no lifecycle). Null with an error line when
// there is no world.
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Null original: error line, null result.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

namespace detail {
// The copy of `component` inside the copied tree `copy`.
Component* CorrespondingComponent(const Component& component, GameObject* copy);
} // namespace detail

// Copies the component's whole object and returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& componentOnOriginal)
{
    return static_cast<T*>(detail::CorrespondingComponent(componentOnOriginal, Instantiate(componentOnOriginal.gameObject())));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& componentOnOriginal, Transform* parent, bool instantiateInWorldSpace = false)
{
    return static_cast<T*>(detail::CorrespondingComponent(
        componentOnOriginal, Instantiate(componentOnOriginal.gameObject(), parent, instantiateInWorldSpace)));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& componentOnOriginal, Vector3 position, Quaternion rotation, Transform* parent = nullptr)
{
    return static_cast<T*>(detail::CorrespondingComponent(
        componentOnOriginal, Instantiate(componentOnOriginal.gameObject(), position, rotation, parent)));
}

// Destroys a GameObject (with its children) or a component at the end of the
// frame, or at the end of the frame in which `delay` scaled seconds have
// passed. Until then it stays readable and is still found. Destroying a
// Transform is refused; null and repeated requests do nothing; a prototype is
// freed at once.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f)
{
    if (T* p = ref.Get()) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Destroy(static_cast<Object*>(const_cast<std::remove_cv_t<T>*>(p)), delay);
        } else {
            Destroy(dynamic_cast<Object*>(p), delay);
        }
    }
}

// Keeps the object (its whole root tree) across scene loads.
void DontDestroyOnLoad(Object* object);

namespace detail {
// Active objects of every loaded scene, depth-first from each root.
void CollectActiveObjects(std::vector<GameObject*>& out);
} // namespace detail

// First component of that class or interface on an active object, or null.
template <class T>
T* FindObjectOfType()
{
    std::vector<GameObject*> objects;
    detail::CollectActiveObjects(objects);
    for (GameObject* go : objects) {
        for (Component* c : go->Components()) {
            if (T* found = detail::CastComponent<T>(c)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Every such component on active objects.
template <class T>
std::vector<T*> FindObjectsOfType()
{
    std::vector<GameObject*> objects;
    detail::CollectActiveObjects(objects);
    std::vector<T*> out;
    for (GameObject* go : objects) {
        go->GetComponents<T>(out);
    }
    return out;
}

} // namespace engine
