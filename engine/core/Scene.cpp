/*
 * Keeps a scene's root list and forwards the static scene calls to the current world. Each root
 * stores its own position in the list, so removal can null that entry directly; compaction later
 * closes the gaps and renumbers the roots. Sibling order is the list order with the gaps skipped.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> out;
    out.reserve(RootCount());
    for (GameObject* go : roots_) {
        if (go != nullptr) {
            out.push_back(go);
        }
    }
    return out;
}

void Scene::AddRoot(GameObject* go)
{
    go->rootIndex_ = static_cast<int32_t>(roots_.size());
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go)
{
    // A root already removed, or listed in another scene, fails this test, so no hole is counted
    // twice.
    if (go->rootIndex_ < 0 || static_cast<std::size_t>(go->rootIndex_) >= roots_.size() ||
        roots_[static_cast<std::size_t>(go->rootIndex_)] != go) {
        return;
    }
    roots_[static_cast<std::size_t>(go->rootIndex_)] = nullptr;
    go->rootIndex_ = -1;
    ++holes_;
}

void Scene::Compact()
{
    if (holes_ == 0) {
        return;
    }
    // Packing in place works because the write position never passes the read position: [A, null,
    // B] becomes [A, B], and B's index drops from 2 to 1.
    std::size_t write = 0;
    for (GameObject* go : roots_) {
        if (go != nullptr) {
            go->rootIndex_ = static_cast<int32_t>(write);
            roots_[write++] = go;
        }
    }
    roots_.resize(write);
    holes_ = 0;
}

int Scene::RootSiblingIndex(const GameObject* go) const
{
    int index = 0;
    for (const GameObject* root : roots_) {
        if (root == go) {
            return index;
        }
        if (root != nullptr) {
            ++index;
        }
    }
    return -1;
}

void Scene::SetRootSiblingIndex(GameObject* go, int index)
{
    // Without holes, list positions equal sibling indices, and the renumbering loop below meets no
    // null.
    Compact();
    const auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it == roots_.end()) {
        return;
    }
    roots_.erase(it);
    // Clamped after the erase: with three roots, index 9 becomes 2, the last place.
    const int clamped = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + clamped, go);
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        roots_[i]->rootIndex_ = static_cast<int32_t>(i);
    }
}

void SceneManager::LoadScene(const std::string& name)
{
    World* world = World::Current();
    if (world == nullptr) {
        Log::Error("Cannot load scene \"{}\": there is no world", name);
        return;
    }
    world->LoadScene(name);
}

Scene* SceneManager::ActiveScene()
{
    World* world = World::Current();
    return world != nullptr ? &world->ActiveScene() : nullptr;
}

} // namespace engine
