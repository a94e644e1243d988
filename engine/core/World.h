#pragma once

// The world: scenes, clocks, routines, delayed calls and systems, and the
// frame loop. The game, the tests and the benchmarks all drive it the same
// way: `World world; ... world.Tick(0.02f);`.
//
// One frame, World::Tick(dt):
//  1. clocks: scaled (by the time scale, which survives scene loads) and
//     unscaled time advance, the frame count goes up;
//  2. input: every system's Input() (poll, route pointer events to the UI);
//  3. first-frame steps: Start of every behaviour enabled since the last
//     frame (objects made during a frame start in the next frame's step 3),
//     so each has started before its first fixed or each-frame call;
//  4. fixed steps, as many as the scaled-time accumulator allows (none at
//     time scale 0), each: every FixedUpdate, then every system's
//     PhysicsStep (integration, then trigger-stay / enter / exit and
//     collision-enter calls);
//  5. Update of every enabled behaviour on an active object;
//  6. waiting routines whose wait is over, in the order they were started;
//     then due delayed calls;
//  7. LateUpdate; then every system's LateFrame (camera rig, then
//     world-anchored UI);
//  8. every system's Render();
//  9. end of frame: destroy requests (and delayed destroys now due) take
//     effect: OnDisable, OnDestroy, children with their parent, routines and
//     delayed calls end, Refs read null; then a requested scene load (the old
//     scene is torn down before the new scene's creation steps); then every
//     system's EndFrame().
// Within a step calls are batched by component class (in order of first use
// of the class), and within a class by the order the behaviours started.
// Every lifecycle call, routine step and callback is guarded: an exception is
// logged as an error line with the object's name and the frame goes on.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefRemap.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Behaviour;
class Component;
struct ComponentType;
class DelayedCalls;
class GameObject;
class Object;
class RoutineScheduler;
class Scene;
class TimeState;

// Fills a freshly made, empty scene; returns false when the scene is unknown
// or broken (it should log why).
using SceneLoader = std::function<bool(Scene& scene, const std::string& name)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made last and still alive (the one GameObject::Create,
    // Instantiate, Destroy and the finds work on); null when there is none.
    static World* Current();

    // Runs one frame of `deltaTime` real seconds (see the order above).
    void Tick(float deltaTime);

    // Calls OnApplicationQuit on every awake behaviour and marks the world as
    // quitting (the app's loop stops on it).
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    TimeState& Clock() { return *time_; }
    const TimeState& Clock() const { return *time_; }
    RoutineScheduler& Routines() { return *routines_; }
    DelayedCalls& Delayed() { return *delayed_; }

    Scene& ActiveScene() { return *activeScene_; }
    // Holds the objects kept across scene loads.
    Scene& PersistentScene() { return *persistentScene_; }

    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Takes effect at the end of the current frame (the last request wins).
    void LoadScene(const std::string& name);
    // Loads at once; only between frames (start-up, tests). Returns the
    // loader's verdict (false too when there is no loader).
    bool LoadSceneNow(const std::string& name);

    // Moves the object's root tree into the persistent scene.
    void DontDestroyOnLoad(GameObject* go);

    // Destroy request for a GameObject or component (see Destroy()).
    void RequestDestroy(Object* object, float delay);

    template <class T>
    T* AddSystem(std::unique_ptr<T> system)
    {
        T* raw = system.get();
        AddSystemImpl(std::unique_ptr<WorldSystem>(std::move(system)));
        return raw;
    }
    template <class T>
    T* GetSystem() const
    {
        for (const auto& s : systems_) {
            if (T* found = dynamic_cast<T*>(s.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // A batch step for one behaviour class: in step 5 it runs where that
    // class's Update calls run, just before them (whether or not any of them
    // is due). A system that moves many behaviours of the class at once lets
    // them rest and steps them here, keeping their place in the frame order.
    // One per class; an empty function removes it. Guarded like a step.
    void SetUpdateBatch(const ComponentType& type, std::function<void()> batch);

    int64_t FrameCount() const;
    bool InTick() const { return inTick_; }
    // Behaviours waiting for their first-frame step.
    std::size_t PendingStartCount() const { return startQueue_.size() - startHoles_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend struct ObjectFactory;

    enum StepList { kFixedList = 0, kUpdateList = 1, kLateList = 2, kStepListCount = 3 };

    // The most of one behaviour the frame step asks for ahead of its call.
    static constexpr uint32_t kPrefetchBytesMax = 256;

    struct StepBucket {
        std::vector<Behaviour*> items;
        // Beside each entry: whether it rests (Behaviour::SetUpdateResting).
        // Kept here rather than on the behaviour so that the step passes a
        // resting one without a visit to its memory.
        std::vector<uint8_t> resting;
        std::size_t holes = 0;
        // Bytes of each behaviour asked for ahead of its step: its class's
        // first lines, as far as its step is likely to read.
        uint32_t prefetchBytes = 0;
    };
    struct PendingDestroy {
        Object* object = nullptr;
        uint64_t id = 0;
        uint32_t slot = 0;
        bool isGameObject = false;
    };
    // How far ahead an ending object's component list and components are asked for.
    static constexpr std::size_t kPrefetchDestroyList = 4;
    static constexpr std::size_t kPrefetchDestroyParts = 2;
    void PrefetchDestroyed(const PendingDestroy& entry, bool parts);
    struct DelayedDestroy {
        double due = 0.0;
        Ref<Object> target;
    };

    void AddSystemImpl(std::unique_ptr<WorldSystem> system);

    // Reusable object lists for tree walks, so making and destroying objects
    // allocates no list in steady state. Scopes nest (callbacks run inside walks).
    class ScratchList {
    public:
        explicit ScratchList(World& world);
        ~ScratchList();
        ScratchList(const ScratchList&) = delete;
        ScratchList& operator=(const ScratchList&) = delete;
        std::vector<GameObject*>& items;

    private:
        World& world_;
    };
    std::vector<GameObject*>& AcquireScratch();

    // Frame steps.
    void RunStarts();
    void RunStepList(StepList list);
    static void PrefetchTransform(const GameObject* go);
    void ProcessDestroys();
    void ProcessDestroyQueue();
    void ProcessSceneLoad();
    bool LoadSceneInternal(const std::string& name);
    void TearDownScene(Scene& scene);

    // Lifecycle (WorldLifecycle.cpp).
    void OnComponentAttached(GameObject& go, Component& component);
    void ActivateTree(GameObject& go);
    void ActivateComponent(Behaviour& b);
    void DeactivateTree(GameObject& go);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void EndRoutines(Behaviour& b);
    void AddToStepLists(Behaviour& b);
    void SetUpdateResting(Behaviour& b, bool resting);
    void QueueStart(Behaviour& b);
    void Unqueue(Behaviour& b);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void StartBehaviour(Behaviour& b);
    // Forgets a behaviour about to be freed: start queue, step lists, routines, delayed calls.
    void ReleaseBehaviour(Behaviour& b);
    void DetachAndFree(GameObject& go);
    void CompactLists();

    std::unique_ptr<TimeState> time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    SceneLoader loader_;

    std::vector<StepBucket> steps_[kStepListCount]; // indexed by ComponentType::index
    std::vector<std::function<void()>> updateBatches_; // indexed by ComponentType::index
    std::vector<Behaviour*> startQueue_;
    std::size_t startHoles_ = 0;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyBatch_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::deque<std::vector<GameObject*>> scratch_; // deque: growing keeps references
    std::size_t scratchDepth_ = 0;

    std::string pendingScene_;
    bool sceneLoadPending_ = false;
    bool inTick_ = false;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

} // namespace engine
