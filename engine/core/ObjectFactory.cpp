#include "engine/core/ObjectFactory.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SlotPool.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Component lists of freed objects, kept with their memory so that the next
// objects need not allocate theirs. Leaked on purpose, like the pools.
std::vector<std::vector<Component*>>& SpareLists()
{
    static auto* const lists = new std::vector<std::vector<Component*>>();
    return *lists;
}

// A few frames' worth of destroyed bullets; lists longer than this are rare
// and go back to the heap.
constexpr std::size_t kMaxSpareLists = 8192;
constexpr std::size_t kMaxSpareCapacity = 64;
// Room every new list starts with: a bullet with all its parts fits, so a
// list that came back from a plain bullet serves one with sub-shooters too.
constexpr std::size_t kListRoom = 16;

std::vector<Component*> TakeSpareList()
{
    std::vector<std::vector<Component*>>& spares = SpareLists();
    std::vector<Component*> list;
    if (!spares.empty()) {
        list = std::move(spares.back());
        spares.pop_back();
    }
    list.reserve(kListRoom);
    return list;
}

void KeepSpareList(std::vector<Component*>& list)
{
    std::vector<std::vector<Component*>>& spares = SpareLists();
    if (list.capacity() == 0 || list.capacity() > kMaxSpareCapacity || spares.size() >= kMaxSpareLists) {
        return;
    }
    list.clear();
    spares.push_back(std::move(list));
}

} // namespace

GameObject* ObjectFactory::NewGameObject(std::string name)
{
    detail::SlotPool& pool = detail::PoolFor<GameObject>();
    void* const slot = pool.Allocate();
    try {
        return ::new (slot) GameObject(std::move(name), TakeSpareList());
    } catch (...) {
        pool.Free(slot);
        throw;
    }
}

void ObjectFactory::FreeGameObject(GameObject* go)
{
    KeepSpareList(go->components_);
    go->~GameObject();
    detail::PoolFor<GameObject>().Free(go);
}

void ObjectFactory::FreeTree(GameObject* root, World* world)
{
    if (root == nullptr) {
        return;
    }
    // Children first; their parent is going too, so nobody needs the links.
    std::vector<Transform*> children;
    children.swap(root->transform_.children_);
    for (Transform* child : children) {
        child->parent_ = nullptr;
        FreeTree(&child->gameObject(), world);
    }
    // Later components first; the Transform (index 0) lives inside the object.
    while (root->components_.size() > 1) {
        Component* c = root->components_.back();
        root->components_.pop_back();
        if (world != nullptr && c->IsBehaviour()) {
            world->ReleaseBehaviour(*static_cast<Behaviour*>(c));
        }
        c->Type().free(c);
    }
    FreeGameObject(root);
}

void ObjectFactory::DestroyPrototypeComponent(Component* component)
{
    GameObject& go = component->gameObject();
    const auto it = std::find(go.components_.begin(), go.components_.end(), component);
    if (it == go.components_.end() || it == go.components_.begin()) {
        return; // not attached, or the Transform
    }
    go.components_.erase(it);
    go.ComponentsChanged();
    component->Type().free(component);
}

std::vector<GameObject*>& ObjectFactory::PrototypeRoots()
{
    // Leaked on purpose: prototypes may be looked up during static destruction.
    static auto* const roots = new std::vector<GameObject*>();
    return *roots;
}

} // namespace engine
