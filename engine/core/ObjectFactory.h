#pragma once

// The one place game objects are allocated and freed (components go through
// ComponentAllocator<T>); both come from per-class pools.

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class RefRemap;
class Scene;
class Transform;
class World;

struct ObjectFactory {
    // Objects live in their own pool (see SlotPool.h).
    static GameObject* NewGameObject(std::string name);
    // Frees just this object (its components and children must be gone).
    static void FreeGameObject(GameObject* go);
    // Frees the tree (children first, then components, then the object)
    // without calling any lifecycle step; the world's lists forget its
    // behaviours. The root must already be detached from parent and scene.
    static void FreeTree(GameObject* root, World* world);
    // Copies the tree, detached and inactive, with no lifecycle call; fills
    // `remap` with (original id -> copy) for every object and component.
    static GameObject* CloneTree(const GameObject& original, RefRemap& remap);
    // Instantiate behind every overload; position / rotation optional.
    static GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation, bool instantiateInWorldSpace);
    static void SetLinks(GameObject& go, World* world, Scene* scene, bool prototype);
    // Active objects of the world's loaded scenes, depth-first.
    static void CollectActive(World& world, std::vector<GameObject*>& out);
    // Removes and frees a component of a prototype at once.
    static void DestroyPrototypeComponent(Component* component);
    // Roots of every prototype tree.
    static std::vector<GameObject*>& PrototypeRoots();
};

} // namespace engine
