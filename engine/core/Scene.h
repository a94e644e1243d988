#pragma once

// A scene owns its root objects (and through them their children). The world
// holds the active scene and one that keeps objects across scene loads.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    explicit Scene(std::string sceneName) : name_(std::move(sceneName)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Root objects in sibling order (a copy: safe to destroy while walking it).
    std::vector<GameObject*> RootObjects() const;
    std::size_t RootCount() const { return roots_.size() - holes_; }
    // False while being torn down.
    bool IsLoaded() const { return loaded_; }
    World* GetWorld() const { return world_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend struct ObjectFactory;

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void Compact();
    void CompactIfSparse()
    {
        if (holes_ * 4 >= roots_.size() && holes_ != 0) {
            Compact();
        }
    }
    int RootSiblingIndex(const GameObject* go) const;
    void SetRootSiblingIndex(GameObject* go, int index);

    std::string name_;
    // Removed roots leave a null hole until the end of the frame, so removal is
    // O(1) while thousands of bullets come and go.
    std::vector<GameObject*> roots_;
    std::size_t holes_ = 0;
    World* world_ = nullptr;
    bool loaded_ = true;
};

struct SceneManager {
    // Loads the scene at the end of the current frame: every object of the
    // active scene (not those kept with DontDestroyOnLoad) is destroyed, then
    // the loader builds the new scene. Error line when no world or no loader.
    static void LoadScene(const std::string& name);
    // Null when there is no world.
    static Scene* ActiveScene();
};

} // namespace engine
