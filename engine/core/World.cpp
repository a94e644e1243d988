#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace {

// Live worlds, most recent last; the last one is current.
std::vector<World*>& LiveWorlds()
{
    static std::vector<World*> worlds;
    return worlds;
}

// How often destroy requests made by OnDestroy steps are followed within one
// end of frame before the rest waits for the next.
constexpr int kMaxDestroyRounds = 32;
// Scene teardown rounds (OnDestroy steps may make new objects in the dying scene).
constexpr int kMaxTeardownRounds = 8;

std::string DescribeOwner(uint64_t id)
{
    const Object* object = Object::FindByInstanceID(id);
    if (object == nullptr) {
        return "object #" + std::to_string(id);
    }
    if (const auto* c = dynamic_cast<const Component*>(object); c != nullptr && c->HasGameObject()) {
        return "\"" + c->gameObject().name + "\" (" + std::string(c->TypeName()) + ")";
    }
    return "\"" + object->name + "\"";
}

void CollectAll(GameObject& go, std::vector<GameObject*>& out)
{
    out.push_back(&go);
    for (Transform* child : go.transform().Children()) {
        CollectAll(child->gameObject(), out);
    }
}

} // namespace

World::World()
    : time_(std::make_unique<TimeState>()),
      routines_(std::make_unique<RoutineScheduler>(*time_)),
      delayed_(std::make_unique<DelayedCalls>(*time_)),
      activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad"))
{
    activeScene_->world_ = this;
    persistentScene_->world_ = this;
    routines_->SetOwnerDescriber(&DescribeOwner);
    delayed_->SetOwnerDescriber(&DescribeOwner);
    LiveWorlds().push_back(this);
    TimeState::SetCurrent(time_.get());
}

World::~World()
{
    TearDownScene(*activeScene_);
    TearDownScene(*persistentScene_);
    routines_->StopEverything();
    delayed_->Clear();
    while (!systems_.empty()) {
        systems_.pop_back();
    }
    std::vector<World*>& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    if (&TimeState::Current() == time_.get()) {
        TimeState::SetCurrent(worlds.empty() ? nullptr : worlds.back()->time_.get());
    }
}

World* World::Current()
{
    const std::vector<World*>& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

int64_t World::FrameCount() const { return time_->FrameCount(); }

void World::SetUpdateBatch(const ComponentType& type, std::function<void()> batch)
{
    if (updateBatches_.size() <= type.index) updateBatches_.resize(type.index + 1);
    updateBatches_[type.index] = std::move(batch);
    // The batch runs when the step reaches the class's place, so that place must exist.
    std::vector<StepBucket>& buckets = steps_[kUpdateList];
    if (buckets.size() <= type.index) buckets.resize(type.index + 1);
}

void World::AddSystemImpl(std::unique_ptr<WorldSystem> system)
{
    if (system == nullptr) {
        Log::Error("AddSystem: null system refused");
        return;
    }
    system->world_ = this;
    systems_.push_back(std::move(system));
}

namespace {

// How far ahead the step loop asks for memory: behaviours this many entries
// on, and the Transforms of those a little nearer (their address is only
// known once the behaviour itself has arrived).
constexpr std::size_t kPrefetchBehaviour = 16;
constexpr std::size_t kPrefetchTransform = 8;

// Whether none of the eight bytes at `p` is zero.
bool AllNonZero8(const uint8_t* p)
{
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) == 0;
}

// A behaviour from its class's table on: the flags and the first fields of its
// own class, `bytes` of it (the base classes take the first two lines, so a
// bullet's step reads up to the fourth). Components sit on 16-byte bounds, so
// the last byte is asked for too: the span may reach into one more line.
void PrefetchBehaviour(const Behaviour* b, uint32_t bytes)
{
    const char* const c = reinterpret_cast<const char*>(b);
    for (uint32_t offset = 0; offset < bytes; offset += 64) {
        __builtin_prefetch(c + offset);
    }
    __builtin_prefetch(c + bytes - 1);
}

} // namespace

// The local values of an object's Transform (position to parent), which most
// steps that run every frame read or move; they span at most two lines. With
// them the object's component list version, which bullets check every frame.
void World::PrefetchTransform(const GameObject* go)
{
    const Transform& t = go->transform_;
    __builtin_prefetch(&go->componentsVersion_);
    __builtin_prefetch(t.HotBegin());
    __builtin_prefetch(t.HotEnd());
}

void World::RunStepList(StepList list)
{
    static constexpr const char* kNames[kStepListCount] = {"FixedUpdate", "Update", "LateUpdate"};
    std::vector<StepBucket>& buckets = steps_[list];
    // By index: lists only grow in step 3, but stay robust to growth anyway.
    for (std::size_t t = 0; t < buckets.size(); ++t) {
        if (list == kUpdateList && t < updateBatches_.size() && updateBatches_[t]) {
            detail::Guarded(nullptr, "Update batch", [&] { updateBatches_[t](); });
        }
        const std::size_t count = buckets[t].items.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Thousands of bullets are spread over far more memory than the
            // caches hold; asking ahead hides most of the wait for it. Resting
            // behaviours are passed by their flag alone, so nothing is asked
            // for them.
            Behaviour* const* const items = buckets[t].items.data();
            const uint8_t* const resting = buckets[t].resting.data();
            if (resting[i] != 0) {
                // Batched behaviours (bullets) rest by the thousand: pass over their flags eight at a time.
                while (i + 8 < count && AllNonZero8(resting + i + 1)) i += 8;
                continue;
            }
            if (i + kPrefetchBehaviour < count && items[i + kPrefetchBehaviour] != nullptr &&
                resting[i + kPrefetchBehaviour] == 0) {
                PrefetchBehaviour(items[i + kPrefetchBehaviour], buckets[t].prefetchBytes);
            }
            if (i + kPrefetchTransform < count && items[i + kPrefetchTransform] != nullptr &&
                resting[i + kPrefetchTransform] == 0) {
                PrefetchTransform(items[i + kPrefetchTransform]->gameObject_);
            }
            Behaviour* b = items[i];
            assert((b == nullptr || b->objectActive_ == b->gameObject_->activeInHierarchy_) &&
                   "a behaviour's copy of its object's active flag is stale");
            if (b == nullptr || !b->enabled_ || !b->objectActive_) {
                continue;
            }
            try {
                switch (list) {
                case kFixedList: b->FixedUpdate(); break;
                case kUpdateList: b->Update(); break;
                default: b->LateUpdate(); break;
                }
            } catch (const std::exception& e) {
                detail::ReportException(b, kNames[list], e.what());
            } catch (...) {
                detail::ReportException(b, kNames[list], "unknown exception");
            }
        }
    }
}

void World::Tick(float deltaTime)
{
    inTick_ = true;
    TimeState::SetCurrent(time_.get());

    // 1. clocks
    time_->Advance(deltaTime);
    // 2. input
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        detail::Guarded(nullptr, "system Input", [&] { systems_[i]->Input(); });
    }
    // 3. first-frame steps
    RunStarts();
    // 4. fixed steps
    const int fixedSteps = time_->FixedStepsDue();
    for (int step = 0; step < fixedSteps; ++step) {
        time_->BeginFixedStep();
        RunStepList(kFixedList);
        const float fixedDelta = time_->FixedDeltaTime();
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            detail::Guarded(nullptr, "system PhysicsStep", [&] { systems_[i]->PhysicsStep(fixedDelta); });
        }
        time_->EndFixedStep();
    }
    // 5. each-frame steps
    RunStepList(kUpdateList);
    // 6. routines, then delayed calls
    routines_->ResumeDue();
    delayed_->RunDue();
    // 7. late steps, camera rig, world-anchored UI
    RunStepList(kLateList);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        detail::Guarded(nullptr, "system LateFrame", [&] { systems_[i]->LateFrame(); });
    }
    // 8. render
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        detail::Guarded(nullptr, "system Render", [&] { systems_[i]->Render(); });
    }
    // 9. end of frame
    ProcessDestroys();
    ProcessSceneLoad();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        detail::Guarded(nullptr, "system EndFrame", [&] { systems_[i]->EndFrame(); });
    }
    inTick_ = false;
}

void World::Quit()
{
    std::vector<GameObject*> objects;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (GameObject* root : scene->roots_) {
            if (root != nullptr) {
                CollectAll(*root, objects);
            }
        }
    }
    for (GameObject* go : objects) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i];
            if (!c->Type().Overrides(kStepOnApplicationQuit)) {
                continue;
            }
            auto* b = static_cast<Behaviour*>(c);
            if (b->life_.awoken) {
                detail::Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
            }
        }
    }
    quitRequested_ = true;
}

void World::RequestDestroy(Object* object, float delay)
{
    if (object == nullptr) {
        return;
    }
    if (!std::isfinite(delay)) {
        Log::Error("Destroy \"{}\": the delay must be a finite number of seconds", object->name);
        return;
    }
    if (delay > 0.0f) {
        delayedDestroys_.push_back(DelayedDestroy{time_->ScaledClock() + static_cast<double>(delay), Ref<Object>(object)});
        return;
    }
    if (object->IsGameObject()) {
        auto* go = static_cast<GameObject*>(object);
        if (go->prototype_) {
            GameObject::DestroyPrototype(go);
            return;
        }
        if (go->destroyRequested_) {
            return;
        }
        go->destroyRequested_ = true;
        destroyQueue_.push_back(PendingDestroy{go, go->GetInstanceID(), go->RegistrySlot(), true});
        return;
    }
    auto* c = object->IsComponent() ? static_cast<Component*>(object) : nullptr;
    if (c == nullptr || !c->HasGameObject()) {
        Log::Error("Destroy \"{}\": not a scene object or component", object->name);
        return;
    }
    if (c->IsTransform()) {
        Log::Error("Cannot destroy the Transform of \"{}\"; destroy the object instead", c->gameObject().name);
        return;
    }
    if (c->gameObject().prototype_) {
        ObjectFactory::DestroyPrototypeComponent(c);
        return;
    }
    if (c->destroyRequested_) {
        return;
    }
    c->destroyRequested_ = true;
    destroyQueue_.push_back(PendingDestroy{c, c->GetInstanceID(), c->RegistrySlot(), false});
}

void World::ProcessDestroys()
{
    if (!delayedDestroys_.empty()) {
        const double now = time_->ScaledClock() + TimeState::kClockTolerance;
        std::size_t write = 0;
        for (std::size_t read = 0; read < delayedDestroys_.size(); ++read) {
            DelayedDestroy& d = delayedDestroys_[read];
            if (d.due <= now) {
                if (Object* target = d.target.Get()) {
                    RequestDestroy(target, 0.0f);
                }
            } else {
                if (write != read) {
                    delayedDestroys_[write] = std::move(d);
                }
                ++write;
            }
        }
        delayedDestroys_.resize(write);
    }
    ProcessDestroyQueue();
    CompactLists();
}

void World::PrefetchDestroyed(const PendingDestroy& entry, bool parts)
{
    if (!entry.isGameObject || !detail::SlotHolds(entry.slot, entry.id)) return;
    static_cast<const GameObject*>(entry.object)->PrefetchComponents(parts);
}

void World::ProcessDestroyQueue()
{
    for (int round = 0; !destroyQueue_.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            Log::Warn("{} destroy requests made while destroying carry over to the next frame", destroyQueue_.size());
            return;
        }
        destroyBatch_.swap(destroyQueue_);
        const std::size_t count = destroyBatch_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Objects that end (bullets, by the hundred a frame) are cold in memory by now:
            // ask for the next ones' component lists, then their components, ahead of time.
            if (i + kPrefetchDestroyList < count) PrefetchDestroyed(destroyBatch_[i + kPrefetchDestroyList], false);
            if (i + kPrefetchDestroyParts < count) PrefetchDestroyed(destroyBatch_[i + kPrefetchDestroyParts], true);
            const PendingDestroy entry = destroyBatch_[i];
            // Gone already with a parent destroyed earlier in this batch.
            if (!detail::SlotHolds(entry.slot, entry.id)) {
                continue;
            }
            if (entry.isGameObject) {
                DestroyNow(*static_cast<GameObject*>(entry.object));
            } else {
                DestroyComponentNow(*static_cast<Component*>(entry.object));
            }
        }
        destroyBatch_.clear();
    }
}

void World::LoadScene(const std::string& name)
{
    pendingScene_ = name;
    sceneLoadPending_ = true;
}

void World::ProcessSceneLoad()
{
    if (!sceneLoadPending_) {
        return;
    }
    sceneLoadPending_ = false;
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneInternal(name);
}

bool World::LoadSceneNow(const std::string& name)
{
    if (inTick_) {
        Log::Error("LoadSceneNow(\"{}\") during a frame; use LoadScene", name);
        return false;
    }
    return LoadSceneInternal(name);
}

bool World::LoadSceneInternal(const std::string& name)
{
    if (!loader_) {
        Log::Error("Cannot load scene \"{}\": no scene loader is installed", name);
        return false;
    }
    TearDownScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    activeScene_->world_ = this;
    bool loaded = false;
    detail::Guarded(nullptr, "scene loader", [&] { loaded = loader_(*activeScene_, name); });
    if (!loaded) {
        Log::Error("Scene \"{}\" failed to load", name);
    }
    CompactLists();
    return loaded;
}

void World::TearDownScene(Scene& scene)
{
    scene.loaded_ = false;
    // Requests already queued (say, from before the world is destroyed) go first.
    ProcessDestroyQueue();
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        const std::vector<GameObject*> roots = scene.RootObjects();
        if (roots.empty()) {
            break;
        }
        for (GameObject* root : roots) {
            RequestDestroy(root, 0.0f);
        }
        ProcessDestroyQueue();
    }
    // Whatever the last OnDestroy steps made goes without further calls.
    for (GameObject* root : scene.RootObjects()) {
        DetachAndFree(*root);
    }
    scene.Compact();
}

void World::DontDestroyOnLoad(GameObject* go)
{
    if (go == nullptr) {
        return;
    }
    if (go->prototype_) {
        Log::Error("DontDestroyOnLoad: \"{}\" is a template, not a scene object", go->name);
        return;
    }
    GameObject& root = go->transform_.Root().gameObject();
    if (root.scene_ == persistentScene_.get()) {
        return;
    }
    if (root.scene_ != nullptr) {
        root.scene_->RemoveRoot(&root);
    }
    persistentScene_->AddRoot(&root);
    root.SetSceneRecursive(persistentScene_.get());
}

} // namespace engine
