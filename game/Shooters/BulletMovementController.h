#pragma once

// The configured mover every assembled bullet carries. The assembly sets
// `shooter` and `targetType`; on the bullet's first frame the controller takes
// its shooter's configuration, copies the movement points and resolves the
// target kind; then each frame it refreshes the target position, fires the
// points that came due, runs every movement record whose window is open
// (each followed by the move notices to IBulletMove, then IBulletLateMove
// listeners) and traces a laser's beam. Ring patterns give it its place in
// the ring through IBulletGroup.
//
// This runs for every live bullet every frame, so its partners (its own
// transform, the shooter's speed chain and spawn pattern, the owner's
// transform, the move listeners and the colour setter) are looked up on the
// first frame and kept; the listeners are looked up again only when the
// bullet's component list has changed. Nothing on the frame step allocates,
// formats, logs or locks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/Common.h"
#include "game/Shooters/BulletGroupDatas.h"
#include "game/Shooters/IBulletGroup.h"
#include "game/Shooters/MovementPoint.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Utils/Processer.h"

namespace game {

class BulletMotionSystem;
class BulletSpawner;
class IBulletLateMove;
class IBulletMove;
class IColorSetter;
class Laser;
class ShooterConfigBase;

class BulletMovementController : public Behaviour, public IBulletGroup {
    ENGINE_COMPONENT(BulletMovementController)

private:
    // What the frame step needs, found on the first frame. Kept first and
    // together with the fields below it, so that a bullet's step touches as
    // few cache lines as it can. A copy of the controller sits on another
    // object: it starts with nothing and finds its own on its first frame.
    struct FramePartners {
        FramePartners() = default;
        FramePartners(const FramePartners&) : FramePartners() {}
        FramePartners& operator=(const FramePartners&) = delete;

        // Listeners beyond the one of each kind kept inline (a bullet has at
        // most one of each unless a designer stacks features).
        struct Overflow {
            std::vector<IBulletMove*> moves;
            std::vector<IBulletLateMove*> lateMoves;
        };

        Transform* self = nullptr;
        const Processer<float>* speedChain = nullptr;
        // The object's ComponentsVersion the lookups below were made from (0:
        // none made yet); one read of the object tells whether they still hold.
        uint64_t componentsVersion = 0;
        std::array<IBulletMove*, 1> moves {};
        std::array<IBulletLateMove*, 1> lateMoves {};
        std::unique_ptr<Overflow> overflow;
        int32_t pendingPoints = 0;
        uint8_t moveCount = 0;
        uint8_t lateMoveCount = 0;
        bool ready = false;
    };
    FramePartners frame_;

public:
    // ---- read by every frame step (with frame_, within the controller's
    // first four cache lines, which the frame step asks for ahead) ----
    // The shooter's configuration, taken on the first frame.
    const ShooterConfigBase* _shooterConfig = nullptr;
    // Bullet time: game clock minus StartTime.
    float CurrentTime = 0.0f;
    // Game clock at the first frame.
    float StartTime = 0.0f;
    // Vertical speed gained from gravity, shared by every gravity record of the bullet.
    float GravitySpeed = 0.0f;
    bool IsLaser = false;
    // Position at the end of the previous frame's step.
    Vector3 LastPos;
    // The last known target position; the origin until a target has been seen.
    Vector3 TargetPosition;
    Ref<Transform> targetTrans;

    // ---- set once, or read by some features only ----
    // The shooter that made the bullet; set by the assembly.
    std::shared_ptr<Shooter> shooter;
    // One per movement point of the configuration, in its order.
    std::vector<MovePoints> points;
    Vector3 StartPosition;
    // Three draws in [0, 1] made on the first frame; only the noise feature reads them.
    Vector3 RandomSeed1;
    // The pattern's target kind; movement points may change it.
    Shooter::Target targetType = Shooter::Target::Null;
    // Place in the ring group; 0 unless a ring pattern set it.
    int BulletIndex = 0;
    std::shared_ptr<BulletGroupDatas> GroupDatas;
    Ref<Laser> laser;
    // Beam state of a laser.
    Vector3 curLaserPos;
    Vector3 curLaserForward;
    bool IsInFirstFrame = true;

    // IBulletGroup, called by the ring patterns right after assembly.
    void SetIndex(int index) override;
    void SetBulletGroup(std::shared_ptr<BulletGroupDatas> group) override;

    // Resolves targetType into targetTrans, then takes the target's position
    // into TargetPosition when the target exists. Null clears the target;
    // NearestEnemy, Random and Self take what they find, none included;
    // Player without a player, ParentBulletBefore without its whole chain and
    // unknown kinds keep the target as it was.
    void UpdateTargetTrans();

    // Runs one record for this frame when its window is open: the movement
    // step (not on a laser), colour, owner following, forced rotation.
    void UpdateMovement(const SimpleBulletMovement& movement);
    // Whether the record's window is open at that bullet time. An empty
    // start-end window (end not after start) is open once its start has passed.
    static bool IsOpen(const SimpleBulletMovement& movement, float bulletTime);
    // 0 at the window's start, 1 at its end; 1 for a window whose end is not
    // after its start (such a record shows its end state).
    static float Progress(const SimpleBulletMovement& movement, float bulletTime);

    // Screen-edge bounce: when the bullet is off-screen and heads outward,
    // its heading is mirrored at the crossed edge. Needs a main camera; with
    // none nothing is off-screen.
    void ValidateBounce();
    void CheckBounce(Vector3 Pos);
    bool OutOfScreen(Vector3 Pos) const;
    // Points back into the screen; the top or bottom edge wins beyond a
    // corner. Zero for a point on the screen or without a main camera.
    Vector3 GetWallNormal(Vector3 Pos, Vector3 forward) const;
    // Mirrors the heading at the wall with that normal.
    void OnBounce(Vector3 norm);
    // The bullet's up axis: where it heads.
    Vector3 curMoveDirection() const;
    static int screenWidth();
    static int screenHeight();

    // Beam bullets: finds the bullet's beam on the first frame, traces it at
    // the end of each frame step.
    void ValidateLaser();
    void CalculateLaser();
    // The beam from the bullet along its up axis: ceil(Distance /
    // DistanceInterval) sphere casts (fewer when it ends at its target), the
    // first character of each step asked to take damage, the records bending
    // it after each step; then the line is drawn and sized.
    void LaserMove();
    // Moves the beam point to Pos; in the first frame only, tells the move
    // listeners (then the late ones) the segment's length first.
    void UpdateLaserPos(Vector3 Pos);
    // One record's trace, spin and bounce on the beam direction, applied when
    // its window holds for the step total SimulatedTime (not for time).
    void UpdateLaserMovement(const SimpleBulletMovement& movement, float SimulatedTime);
    // A record with its scale feature on sets the line's width (whatever its window).
    void UpdateLaserScale(const SimpleBulletMovement& movement);
    // Only clears IsInFirstFrame; the beam does not call it.
    void LaserEnd(Vector3 Pos);

    template <class V>
    void Fields(V& v)
    {
        v("targetType", targetType);
        v("BulletIndex", BulletIndex);
        v("targetTrans", targetTrans);
    }

    // The bullet motion system's entry while it steps this bullet; -1 while
    // the controller's own step runs.
    int32_t MotionIndex() const { return motion_.index; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Found on the first frame, read by a few features only. Not copied, as above.
    struct Partners {
        Partners() = default;
        Partners(const Partners&) : Partners() {}
        Partners& operator=(const Partners&) = delete;

        // Keeps the speed chain read through frame_.speedChain alive.
        std::shared_ptr<const Processer<float>> speedChain;
        const BulletSpawner* spawner = nullptr;
        Ref<Transform> owner;
        IColorSetter* colorSetter = nullptr;
        // A beam's points and one step's hits, kept so that later frames reuse them.
        std::vector<Vector3> beamPoints;
        std::vector<RaycastHit> beamHits;
    };

    void FireDuePoints();
    void ApplyPoint(const MovementPoint& point);
    void RefreshTargetPosition();
    void MoveBullet(const SimpleBulletMovement& movement, float progress);
    void MoveBulletColor(const SimpleBulletMovement& movement, float progress);
    void FollowOwner(const SimpleBulletMovement& movement);
    void ForceRotation(const SimpleBulletMovement& movement);
    // `up` is the bullet's up axis this frame.
    void Trace(const SimpleBulletMovement& movement, float deltaTime, Vector3 up);
    void Circle(const SimpleBulletMovement& movement);
    void SendMoveNotices();
    // The owner component's transform, or null once the owner is gone.
    Transform* OwnerTransform();
    Transform* ResolveOwner() const;
    Transform* ParentBulletBefore() const;
    void RefreshObjectPartners();
    void AddListener(IBulletMove* move, IBulletLateMove* lateMove);
    // Hands the bullet to the motion system when it can step every record
    // (then the controller's own step rests), and takes it back.
    void JoinMotion();
    void LeaveMotion();

    friend class BulletMotionSystem;
    // Not copied: a copy joins on its own first frame.
    struct MotionEntry {
        MotionEntry() = default;
        MotionEntry(const MotionEntry&) : MotionEntry() {}
        MotionEntry& operator=(const MotionEntry&) = delete;

        BulletMotionSystem* system = nullptr;
        int32_t index = -1;
        bool drivable = false;
    };

    Partners partners_;
    MotionEntry motion_;
};

// Every batched bullet asks these for each record every frame.
inline bool BulletMovementController::IsOpen(const SimpleBulletMovement& movement, float bulletTime)
{
    switch (movement.timeRangeType) {
    case SimpleBulletMovement::TimeRangeType::Infinity:
        return true;
    case SimpleBulletMovement::TimeRangeType::StartEnd:
        // A window that ends where it starts (or before) holds no time at all;
        // such a record shows its end state from its start on.
        if (!(movement.EndTime > movement.StartTime)) return bulletTime > movement.StartTime;
        return movement.StartTime < bulletTime && bulletTime < movement.EndTime;
    case SimpleBulletMovement::TimeRangeType::Start:
        return bulletTime > movement.StartTime;
    }
    return false;
}

inline float BulletMovementController::Progress(const SimpleBulletMovement& movement, float bulletTime)
{
    const float span = movement.EndTime - movement.StartTime;
    if (!(span > 0.0f)) return 1.0f;
    return (bulletTime - movement.StartTime) / span;
}

} // namespace game
