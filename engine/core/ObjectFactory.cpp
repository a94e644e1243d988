#include "engine/core/ObjectFactory.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

GameObject* ObjectFactory::NewGameObject(std::string name) { return new GameObject(std::move(name)); }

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
    delete root;
}

void ObjectFactory::DestroyPrototypeComponent(Component* component)
{
    GameObject& go = component->gameObject();
    const auto it = std::find(go.components_.begin(), go.components_.end(), component);
    if (it == go.components_.end() || it == go.components_.begin()) {
        return; // not attached, or the Transform
    }
    go.components_.erase(it);
    component->Type().free(component);
}

std::vector<GameObject*>& ObjectFactory::PrototypeRoots()
{
    // Leaked on purpose: prototypes may be looked up during static destruction.
    static auto* const roots = new std::vector<GameObject*>();
    return *roots;
}

} // namespace engine
