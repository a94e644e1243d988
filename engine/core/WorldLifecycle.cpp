// The object lifecycle: creation, enabling, disabling, first-frame steps and
// destruction. Frame ordering lives in World.cpp.

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/DelayedCalls.h"

namespace engine {

namespace {

// The static_cast relies on IsBehaviour() being true only for real Behaviour objects. Other
// components give nullptr, which callers skip. `c` itself must not be null.
Behaviour* AsBehaviour(Component* c) { return c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }

// The position in this array is the list number that also indexes steps_ and a behaviour's
// stepIndex, so the order here must agree with kUpdateList.
constexpr LifecycleStep kListStep[3] = {kStepFixedUpdate, kStepUpdate, kStepLateUpdate};

// The object and every descendant whose own flag is on, switching their
// hierarchy flag to `active` (only those whose flag actually changes).
void CollectSwitching(GameObject& go, bool active, std::vector<GameObject*>& out, bool (*isActive)(const GameObject&),
                      void (*setActive)(GameObject&, bool))
{
    // An object already in the wanted state ends the walk for its whole branch, so a repeated
    // switch collects nothing and runs no callbacks.
    if (isActive(go) == active) {
        return;
    }
    setActive(go, active);
    // Parents are recorded before their children, and callers run callbacks in this order.
    out.push_back(&go);
    for (Transform* child : go.transform().Children()) {
        GameObject& c = child->gameObject();
        // A child switched off by its own flag stays inactive whatever its parent does, and so
        // does everything below it.
        if (c.ActiveSelf()) {
            CollectSwitching(c, active, out, isActive, setActive);
        }
    }
}

// Ignores the active flags, unlike CollectSwitching, because destruction must also reach inactive
// objects.
void CollectAll(GameObject& go, std::vector<GameObject*>& out)
{
    out.push_back(&go);
    for (Transform* child : go.transform().Children()) {
        CollectAll(child->gameObject(), out);
    }
}

} // namespace

// Borrows a list for the current scope. Callbacks may activate or destroy other trees, so a nested
// call needs a list of its own while the outer one is still being walked.
World::ScratchList::ScratchList(World& world) : items(world.AcquireScratch()), world_(world) {}

// clear() keeps the capacity for the next borrower. Lowering the depth frees the most recent list,
// so ScratchLists must end in the reverse order of their creation.
World::ScratchList::~ScratchList()
{
    items.clear();
    --world_.scratchDepth_;
}

// scratchDepth_ counts the lists in use. The first call creates list 0 and a nested one list 1;
// once both are released, later calls reuse them. Outer callers still hold their references when a
// new list is appended, so scratch_ must not move its elements as it grows.
std::vector<GameObject*>& World::AcquireScratch()
{
    if (scratchDepth_ == scratch_.size()) {
        scratch_.emplace_back();
    }
    return scratch_[scratchDepth_++];
}

// On an inactive object nothing runs yet; ActivateTree wakes the component when the object becomes
// active.
void World::OnComponentAttached(GameObject& go, Component& component)
{
    if (Behaviour* b = AsBehaviour(&component); b != nullptr && go.activeInHierarchy_) {
        ActivateComponent(*b);
    }
}

// Awake runs once per behaviour, even for one that is not enabled. OnEnable needs both the
// behaviour's own flag and an active object.
void World::ActivateComponent(Behaviour& b)
{
    if (!b.life_.awoken) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        b.life_.awoken = true;
        if (b.Type().Overrides(kStepAwake)) {
            detail::Guarded(&b, "Awake", [&] { b.Awake(); });
        }
    }
    // Read after Awake, which may have disabled the behaviour or deactivated its object.
    if (b.enabled_ && b.gameObject().activeInHierarchy_) {
        EnableBehaviour(b);
    }
}

void World::ActivateTree(GameObject& go)
{
    // Flags first, so every call below sees the whole tree active.
    const ScratchList scratch(*this);
    std::vector<GameObject*>& tree = scratch.items;
    CollectSwitching(
        go, true, tree, [](const GameObject& g) { return g.activeInHierarchy_; },
        [](GameObject& g, bool v) { g.SetActiveInHierarchy(v); });
    // An object that a callback has deactivated again is skipped from that point on, because the
    // inner loop tests its flag before every component.
    for (GameObject* obj : tree) {
        // By index: Awake may add components (those activate as they are added).
        for (std::size_t i = 0; i < obj->components_.size() && obj->activeInHierarchy_; ++i) {
            // A component added by an earlier Awake is met again here; its awoken and enableCalled
            // flags make the second visit harmless.
            if (Behaviour* b = AsBehaviour(obj->components_[i])) {
                ActivateComponent(*b);
            }
        }
    }
}

// Mirror of ActivateTree: the flags of the whole tree go off before the first OnDisable runs. If a
// callback reactivates an object, the walk leaves its remaining components alone.
void World::DeactivateTree(GameObject& go)
{
    const ScratchList scratch(*this);
    std::vector<GameObject*>& tree = scratch.items;
    CollectSwitching(
        go, false, tree, [](const GameObject& g) { return g.activeInHierarchy_; },
        [](GameObject& g, bool v) { g.SetActiveInHierarchy(v); });
    for (GameObject* obj : tree) {
        for (std::size_t i = 0; i < obj->components_.size() && !obj->activeInHierarchy_; ++i) {
            if (Behaviour* b = AsBehaviour(obj->components_[i])) {
                DisableBehaviour(*b);
                // DisableBehaviour alone leaves routines and delayed calls running; it is the
                // object going inactive that ends them. Coming after OnDisable, this also covers
                // what OnDisable started.
                EndRoutines(*b);
            }
        }
    }
}

// enableCalled pairs the callbacks: a second enable without a disable in between does nothing.
void World::EnableBehaviour(Behaviour& b)
{
    if (b.life_.enableCalled) {
        return;
    }
    b.life_.enableCalled = true;
    // A behaviour that has already started is not queued again, so switching it off and on repeats
    // OnEnable but not Start.
    if (!b.life_.started) {
        QueueStart(b);
    }
    if (b.Type().Overrides(kStepOnEnable)) {
        detail::Guarded(&b, "OnEnable", [&] { b.OnEnable(); });
    }
}

void World::DisableBehaviour(Behaviour& b)
{
    if (!b.life_.enableCalled) {
        return;
    }
    // Cleared before the callback, so a nested disable returns at once. A waiting start entry
    // stays queued; RunStarts drops it if the behaviour is still off by then.
    b.life_.enableCalled = false;
    if (b.Type().Overrides(kStepOnDisable)) {
        detail::Guarded(&b, "OnDisable", [&] { b.OnDisable(); });
    }
}

void World::EndRoutines(Behaviour& b)
{
    if (!b.life_.ownsCalls) {
        return;
    }
    routines_->StopAll(b.GetInstanceID());
    delayed_->CancelAll(b.GetInstanceID());
}

// startQueueIndex is -1 when not queued, otherwise the slot. It prevents duplicates, so enable,
// disable, enable before the first frame leaves one entry, and it lets Unqueue find the slot
// without a search.
void World::QueueStart(Behaviour& b)
{
    if (b.life_.startQueueIndex >= 0) {
        return;
    }
    b.life_.startQueueIndex = static_cast<int32_t>(startQueue_.size());
    startQueue_.push_back(&b);
}

void World::Unqueue(Behaviour& b)
{
    if (b.life_.startQueueIndex < 0) {
        return;
    }
    // The slot is emptied, not erased, so other stored indices stay right and RunStarts may be
    // walking the queue. Removing B from [A, B, C] gives [A, null, C], with C still at 2.
    startQueue_[static_cast<std::size_t>(b.life_.startQueueIndex)] = nullptr;
    b.life_.startQueueIndex = -1;
    ++startHoles_;
}

// Files the behaviour in one bucket per overridden step, grouped by component type. stepIndex
// remembers its slot for SetUpdateResting and ReleaseBehaviour.
void World::AddToStepLists(Behaviour& b)
{
    const ComponentType& type = b.Type();
    for (int list = 0; list < kStepListCount; ++list) {
        if (!type.Overrides(kListStep[list])) {
            continue;
        }
        std::vector<StepBucket>& buckets = steps_[list];
        // Buckets are indexed by type: type index 5 with 3 buckets grows the list to 6. The bucket
        // reference is taken afterwards because resize may move them.
        if (buckets.size() <= type.index) {
            buckets.resize(type.index + 1);
        }
        StepBucket& bucket = buckets[type.index];
        bucket.prefetchBytes = std::min<uint32_t>(type.size != 0 ? type.size : kPrefetchBytesMax, kPrefetchBytesMax);
        b.life_.stepIndex[list] = static_cast<int32_t>(bucket.items.size());
        bucket.items.push_back(&b);
        // `resting` runs parallel to `items`, so both must grow, shrink and move together. Only
        // the update list can hold a 1.
        bucket.resting.push_back(list == kUpdateList && b.life_.updateResting ? 1 : 0);
    }
}

// The behaviour must already be in the update list; an index of -1 would reach outside the bucket.
void World::SetUpdateResting(Behaviour& b, bool resting)
{
    const int32_t index = b.life_.stepIndex[kUpdateList];
    steps_[kUpdateList][b.Type().index].resting[static_cast<std::size_t>(index)] = resting ? 1 : 0;
}

// Step lists are joined here and not on enable, which keeps Update from running before Start.
// `started` is set first so that re-enabling inside Start does not queue it again.
void World::StartBehaviour(Behaviour& b)
{
    b.life_.started = true;
    AddToStepLists(b);
    if (b.Type().Overrides(kStepStart)) {
        detail::Guarded(&b, "Start", [&] { b.Start(); });
    }
}

void World::RunStarts()
{
    // Behaviours enabled while this runs (objects made in Start) wait for the next frame.
    const std::size_t count = startQueue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = startQueue_[i];
        if (b == nullptr) {
            continue;
        }
        // The slot is released before Start runs, so destroying the behaviour from its own Start
        // finds no queue entry to undo.
        startQueue_[i] = nullptr;
        b->life_.startQueueIndex = -1;
        // One switched off since it was queued is queued again when it is next enabled.
        if (b->life_.started || !b->IsActiveAndEnabled()) {
            continue;
        }
        StartBehaviour(*b);
    }
    // Entries added during the loop move to the front. With count 3 and five slots, of which slot
    // 3 is null, slot 4 moves to 0 and the queue shrinks to 1.
    std::size_t write = 0;
    for (std::size_t read = count; read < startQueue_.size(); ++read) {
        if (Behaviour* b = startQueue_[read]) {
            b->life_.startQueueIndex = static_cast<int32_t>(write);
            startQueue_[write++] = b;
        }
    }
    startQueue_.resize(write);
    startHoles_ = 0;
}

// Removes the pointers the world holds to this behaviour, so it must run before the memory is
// freed. List slots become null because a step loop may be walking them; CompactLists removes the
// holes later.
void World::ReleaseBehaviour(Behaviour& b)
{
    Unqueue(b);
    const uint32_t typeIndex = b.Type().index;
    for (int list = 0; list < kStepListCount; ++list) {
        const int32_t index = b.life_.stepIndex[list];
        if (index < 0) {
            continue;
        }
        StepBucket& bucket = steps_[list][typeIndex];
        bucket.items[static_cast<std::size_t>(index)] = nullptr;
        bucket.resting[static_cast<std::size_t>(index)] = 0;
        ++bucket.holes;
        b.life_.stepIndex[list] = -1;
    }
    EndRoutines(b);
}

void World::DestroyNow(GameObject& go)
{
    const ScratchList scratch(*this);
    std::vector<GameObject*>& tree = scratch.items;
    CollectAll(go, tree);
    // OnDisable runs across the whole tree before the first OnDestroy, so no OnDestroy sees a
    // sibling or child still enabled by this tree.
    for (GameObject* obj : tree) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            if (Behaviour* b = AsBehaviour(obj->components_[i])) {
                DisableBehaviour(*b);
            }
        }
    }
    for (GameObject* obj : tree) {
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            Behaviour* b = AsBehaviour(obj->components_[i]);
            if (b == nullptr) {
                continue;
            }
            EndRoutines(*b);
            // A behaviour that never woke, for example on an object that was never active, gets no
            // OnDestroy.
            if (b->life_.awoken && b->Type().Overrides(kStepOnDestroy)) {
                detail::Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
            }
        }
    }
    DetachAndFree(go);
}

void World::DestroyComponentNow(Component& c)
{
    GameObject& go = c.gameObject();
    if (Behaviour* b = AsBehaviour(&c)) {
        DisableBehaviour(*b);
        EndRoutines(*b);
        if (b->life_.awoken && b->Type().Overrides(kStepOnDestroy)) {
            detail::Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
        // Must come before free() below, or the queue and step lists would keep a dangling
        // pointer.
        ReleaseBehaviour(*b);
    }
    const auto it = std::find(go.components_.begin(), go.components_.end(), &c);
    if (it != go.components_.end()) {
        go.components_.erase(it);
        go.ComponentsChanged();
    }
    c.Type().free(&c);
}

// Only the top object's link is cut, since its descendants go with it. A parented object must be
// present in its parent's children_, because erase needs a valid position.
void World::DetachAndFree(GameObject& go)
{
    if (Transform* parent = go.transform_.parent_) {
        std::vector<Transform*>& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &go.transform_));
        go.transform_.parent_ = nullptr;
    } else if (go.scene_ != nullptr) {
        go.scene_->RemoveRoot(&go);
    }
    ObjectFactory::FreeTree(&go, this);
}

// Moves entries and rewrites their indices, so it must not run while a step loop is walking a
// bucket.
void World::CompactLists()
{
    for (auto& buckets : steps_) {
        for (std::size_t t = 0; t < buckets.size(); ++t) {
            StepBucket& bucket = buckets[t];
            // Holes are skipped by the loops; squeezing them out every frame
            // would cost a pass over every list, so wait until they pile up.
            if (bucket.holes == 0 || bucket.holes * 4 < bucket.items.size()) {
                // With 10 items, 2 holes wait (8 < 10) and 3 holes are squeezed out (12 >= 10).
                continue;
            }
            const int list = static_cast<int>(&buckets - steps_);
            std::size_t write = 0;
            for (std::size_t read = 0; read < bucket.items.size(); ++read) {
                if (Behaviour* const b = bucket.items[read]) {
                    // The stored index must follow the move: in [A, null, C], C goes from 2 to 1.
                    b->life_.stepIndex[list] = static_cast<int32_t>(write);
                    bucket.resting[write] = bucket.resting[read];
                    bucket.items[write++] = b;
                }
            }
            bucket.items.resize(write);
            bucket.resting.resize(write);
            bucket.holes = 0;
        }
    }
    activeScene_->CompactIfSparse();
    persistentScene_->CompactIfSparse();
}

} // namespace engine
