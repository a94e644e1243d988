#pragma once

// The configured mover every assembled bullet carries. The assembly sets
// `shooter` and `targetType`; on the bullet's first frame the controller takes
// its shooter's configuration, copies the movement points and resolves the
// target kind; then each frame it refreshes the target position, fires the
// points that came due, runs every movement record whose window is open
// (each followed by the move notices to IBulletMove, then IBulletLateMove
// listeners) and traces a laser's beam. Ring patterns give it its place in
// the ring through IBulletGroup.

#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Shooters/BulletGroupDatas.h"
#include "game/Shooters/IBulletGroup.h"
#include "game/Shooters/MovementPoint.h"
#include "game/Shooters/Shooter.h"

namespace game {

class Laser;
class ShooterConfigBase;

class BulletMovementController : public Behaviour, public IBulletGroup {
    ENGINE_COMPONENT(BulletMovementController)
public:
    // The shooter that made the bullet; set by the assembly.
    std::shared_ptr<Shooter> shooter;
    // That shooter's configuration, taken on the first frame.
    const ShooterConfigBase* _shooterConfig = nullptr;
    // Bullet time: game clock minus StartTime.
    float CurrentTime = 0.0f;
    // Game clock at the first frame.
    float StartTime = 0.0f;
    // One per movement point of the configuration, in its order.
    std::vector<MovePoints> points;
    Vector3 StartPosition;
    // Three draws in [0, 1] made on the first frame; only the noise feature reads them.
    Vector3 RandomSeed1;
    // The pattern's target kind; movement points may change it.
    Shooter::Target targetType = Shooter::Target::Null;
    Ref<Laser> laser;
    // Place in the ring group; 0 unless a ring pattern set it.
    int BulletIndex = 0;
    // Vertical speed gained from gravity, shared by every gravity record of the bullet.
    float GravitySpeed = 0.0f;
    // Position at the end of the previous frame's step.
    Vector3 LastPos;
    Ref<Transform> targetTrans;
    // The last known target position; the origin until a target has been seen.
    Vector3 TargetPosition;
    std::shared_ptr<BulletGroupDatas> GroupDatas;
    // Beam state of a laser.
    bool IsLaser = false;
    Vector3 curLaserPos;
    Vector3 curLaserForward;
    bool IsInFirstFrame = true;

    // IBulletGroup, called by the ring patterns right after assembly.
    void SetIndex(int index) override;
    void SetBulletGroup(std::shared_ptr<BulletGroupDatas> group) override;

    template <class V>
    void Fields(V& v)
    {
        v("targetType", targetType);
        v("BulletIndex", BulletIndex);
        v("targetTrans", targetTrans);
    }
};

} // namespace game
