#pragma once

// What every live bullet moves by, in flat arrays, stepped in batches: the
// movement controllers whose records it can run (speed with its curve,
// tracing, turning and gravity, in any time window), the time self-destroy
// conditions and the distance ones. Each registers on its first frame and
// then rests; the batch runs where the frame would have called that class,
// so the frame order stays as it was. Anything it cannot run (other record
// features, movement points, beams, modules) keeps its own per-bullet step.
//
// The game objects stay the face the game sees: a batch reads each bullet's
// transform, moves it through its records, sends the move notices its
// listeners want, and writes the transform back once. The controller's
// target position and gravity speed are written back when they change; its
// bullet time and last position when it sends notices and when it leaves
// the batch. Whatever moved the transform in between (a module, a hit) is
// what the next step starts from. A batched bullet's circle trigger is
// settled (Collider::Settle): the physics reads it from its own circle list,
// which this batch writes in one pass after its step (and the transform's
// watch after any other move), without visiting the object. Ends come from the components themselves, so
// hits, notices and sub-shooters behave as before.
//
// Entries keep their order: removal leaves a hole that is closed at the end
// of the frame, so a batch visits bullets in the order they started, as the
// per-object step did. Nothing on the batch path allocates, logs or locks;
// the arrays only grow.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/Common.h"
#include "game/Shooters/BulletTurn.h"
#include "game/Utils/Processer.h"

namespace game {

class BulletMovementController;
class SelfExpBulletByDistance;
class SelfExpBulletByTime;
class ShooterConfigBase;
struct SimpleBulletMovement;

class BulletMotionSystem final : public WorldSystem {
public:
    BulletMotionSystem();
    ~BulletMotionSystem() override;

    // The world's system, made on first use; null without a world.
    static BulletMotionSystem* Of(World* world);

    // On by default. Off, bullets starting from then on keep their own
    // per-object steps (those already batched stay): the two paths side by side.
    void SetBatching(bool on) { batching_ = on; }
    bool Batching() const { return batching_; }

    // Whether the batch can run every record of the configuration.
    static bool CanDrive(const ShooterConfigBase& config);

    // Registration; each returns a handle for the entry that stays valid
    // until the entry is removed, or -1 when refused.
    int32_t AddMover(BulletMovementController& controller);
    void RemoveMover(int32_t index);
    // The mover's controller resolved a new target.
    void SetTarget(int32_t index, const Ref<Transform>& target, Vector3 targetPosition);
    // A distance condition counted here is going away.
    void DropDistance(int32_t index);
    int32_t AddLifetime(SelfExpBulletByTime& condition);
    void RemoveLifetime(int32_t index);
    float LifetimeOf(int32_t handle) const { return lifeTime_[lifetimeHandles_.EntryOf(handle)]; }
    void SetLifetime(int32_t handle, float value) { lifeTime_[lifetimeHandles_.EntryOf(handle)] = value; }
    void SetLifetimeLimit(int32_t handle, float value) { lifeLimit_[lifetimeHandles_.EntryOf(handle)] = value; }
    // The distance a mover's distance condition has counted.
    float DistanceOf(int32_t handle) const { return distance_[moverHandles_.EntryOf(handle)]; }
    void SetDistance(int32_t handle, float value) { distance_[moverHandles_.EntryOf(handle)] = value; }

    std::size_t MoverCount() const { return movers_.size() - moverHoles_; }
    std::size_t LifetimeCount() const { return lifetimes_.size() - lifetimeHoles_; }

    // Where the batched bullets stood after their last step, with their
    // collider radius (0 without one), in entry order; holes read as null movers.
    const std::vector<Vector3>& Positions() const { return position_; }

    void EndFrame() override;

private:
    void StepMovers();
    // The step of a bullet whose turn may wait, with one plain record.
    void StepPlain(std::size_t i, const Transform& self, Vector3 targetPosition, float bulletTime, float deltaTime);
    // The end of a bullet's step: its transform, circle and state written.
    void FinishStep(std::size_t i, Vector3 position, Quaternion rotation, float gravitySpeed);
    // Leaves the bullet's planar turn for the lanes; they run once eight wait.
    void WaitForTurn(std::size_t i, Vector3 position, Quaternion rotation, float gravitySpeed, Vector3 up,
                     Vector3 toTarget, float rate);
    // Turns the waiting bullets and finishes their steps.
    void FinishTurns();
    // Whether reading the target's place could see a waiting bullet's old one.
    bool ReadsWaiting(const Transform& target) const;
    // Writes the circles of the first `count` entries into the physics' list.
    void PlaceCircles(std::size_t count);
    void StepLifetimes();
    // Looks at the bullet's listeners again: which of them hear the move
    // notices, and whether the distance condition can be counted here.
    void ClassifyListeners(std::size_t i);
    void Compact();
    // The object watch of a batched bullet.
    static void ComponentsChangedOn(void* controller);

    // Handles stay put while entries close up behind removed ones.
    class Handles {
    public:
        int32_t Add(std::size_t entry);
        void Remove(int32_t handle);
        std::size_t EntryOf(int32_t handle) const { return entries_[static_cast<std::size_t>(handle)]; }
        void Move(int32_t handle, std::size_t entry) { entries_[static_cast<std::size_t>(handle)] = entry; }
        bool Holds(int32_t handle) const
        {
            return handle >= 0 && static_cast<std::size_t>(handle) < entries_.size() &&
                   entries_[static_cast<std::size_t>(handle)] != kNone;
        }

    private:
        static constexpr std::size_t kNone = ~std::size_t {0};
        std::vector<std::size_t> entries_;
        std::vector<int32_t> free_;
    };

    enum Listening : uint8_t {
        kDeaf = 0,       // nothing hears the notices
        kDistance = 1,   // only the distance condition: counted here
        kListeners = 2,  // the controller sends its notices
    };

    // ---- movers, by entry ----
    std::vector<BulletMovementController*> movers_; // null: a hole
    std::vector<int32_t> moverHandle_;
    std::vector<Transform*> transform_;
    std::vector<GameObject*> object_;
    std::vector<const SimpleBulletMovement*> records_;
    std::vector<uint32_t> recordCount_;
    std::vector<const Processer<float>*> speedChain_;
    std::vector<float> startTime_;
    std::vector<float> gravitySpeed_;
    std::vector<Vector3> lastPos_;
    std::vector<Vector3> targetPosition_;
    std::vector<Ref<Transform>> target_;
    std::vector<Vector3> position_;
    // The bullet's settled circle, its world radius and its collider's own:
    // the batch writes the circles itself, after the step.
    std::vector<Collider::SettledTicket> ticket_;
    std::vector<float> radius_;
    std::vector<float> baseRadius_;
    // Set when the bullet's component list changed: its listeners are looked at again.
    std::vector<uint8_t> stale_;
    std::vector<uint8_t> listening_;
    std::vector<SelfExpBulletByDistance*> distanceCondition_;
    std::vector<float> distance_;
    std::vector<float> distanceLimit_;
    // One record of speed without a curve and tracing alone: StepPlain steps it.
    std::vector<uint8_t> plain_;
    std::size_t moverHoles_ = 0;
    Handles moverHandles_;

    // ---- time conditions, by entry ----
    std::vector<SelfExpBulletByTime*> lifetimes_; // null: a hole
    std::vector<int32_t> lifetimeHandle_;
    std::vector<float> lifeTime_;
    std::vector<float> lifeLimit_;
    std::size_t lifetimeHoles_ = 0;
    std::vector<std::size_t> ending_; // entries whose time is up this frame
    Handles lifetimeHandles_;

    // Bullets whose turn waits for the lanes, with what their step made.
    struct WaitingTurns {
        PlanarTraceLanes lanes;
        std::size_t count = 0;
        std::size_t entry[PlanarTraceLanes::kSize] {};
        Vector3 position[PlanarTraceLanes::kSize];
        Quaternion rotation[PlanarTraceLanes::kSize];
        float gravitySpeed[PlanarTraceLanes::kSize] {};
        Vector3 up[PlanarTraceLanes::kSize];
        Vector3 toTarget[PlanarTraceLanes::kSize];
    };
    WaitingTurns turns_ {};

    bool batchesSet_ = false;
    bool batching_ = true;
};

} // namespace game
