#pragma once

// On every assembled bullet: one small "SubShooter" object per sub-shooter
// record of the shooter's configuration, made at assembly, each firing the
// record's own configuration from the bullet when its trigger comes: a hit,
// a period, a delay, a distance travelled, or the bullet's self-destruction.
// The shots take the parent shooter's damage chains (shared, not copied) and
// then the record's multiplier.
//
// The sub-shooter objects outlive the bullet by design, so bursts they began
// run on: after a self-destruction each removes itself after its
// SelfDestruct time; when the bullet ends any other way each goes with it, or
// as soon as nothing it fired is still running. The removal fires nothing.
//
// Per frame only the period and delay triggers need the controller: a bullet
// without them switches its controller off at assembly, so it costs nothing
// per frame. Its hooks (hit, move and end notices) answer all the same: they
// are called by kind, whether the component is enabled or not.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BlockAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Dmgs/IBeforeSendDmg.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Shooters/SubShooters/BulletDestroyAtPos.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/Shooters/SubShooters/SubShooterData.h"

namespace game {

class SelfDestroyBullets;
class Shooter;

// One sub-shooter of one bullet.
struct SubShooterInstances {
    // The trigger, copied from the record.
    SubShooterEnum ShooterCondition = SubShooterEnum::OnHit;
    // The sub-shooter, on its own "SubShooter" scene object.
    Ref<SimpleShooter> simpleShooter;
    Ref<GameObject> subShooterObject;
    // Seconds counted by the timed triggers: +infinity for Interval (its first
    // shot comes on its first frame), 0 for Delay.
    float TimeCounter = 0.0f;
    // Distance counted by a DisInterval trigger.
    float DistanceCounter = 0.0f;
    // The record in use, as the shooter's subShooterData chain returned it.
    SubShooterData data;

    // A Delay instance fires once; then it is spent.
    bool spent = false;
    // The record's damage multiplier joins the sub-shooter's chain at its first shot.
    bool multiplierAdded = false;
    // The bullet self-destructed and the object was told to remove itself.
    bool selfDestructGiven = false;
};

class SubShooterController : public Behaviour, public BulletDestroyAtPos, public IBulletMove, public IBeforeSendDmg {
    ENGINE_COMPONENT(SubShooterController)
public:
    SubShooterController() = default;
    // Sub-shooter objects belong to the bullet they were made for.
    SubShooterController(const SubShooterController& other) : Behaviour(other) {}
    SubShooterController& operator=(const SubShooterController&) = delete;

    // The shooter that made the bullet; set by the assembly.
    std::shared_ptr<Shooter> shooter;
    // Pooled: every bullet that carries sub-shooters makes one list.
    std::vector<SubShooterInstances, BlockAllocator<SubShooterInstances>> subShooterInstances;

    // Called once by the assembly right after it sets `shooter`: for each
    // configured record, folded through the shooter's subShooterData chain, a
    // "SubShooter" object at the origin with an initialised SimpleShooter
    // owned by this bullet; records without a configuration are skipped. When
    // the bullet carries a self-destroy hub, its end event gives each object a
    // SelfDestruct.
    void InitSubShooter();

    // The triggers: the bullet self-destructs at Pos; it moved by Dis; it is
    // about to hit the character.
    void OnBulletDestroyAtPos(Vector3 Pos) override;
    void OnBulletMoveTo(float Dis, Vector3 Pos) override;
    void OnBeforeSendDmg(Character& character) override;
    // Whether the move notices matter to it (it has a distance trigger).
    bool HearsMoves() const { return distanceCount_ > 0; }

    // Shoots when the record's condition holds (Null: always; EnemyExist: a
    // live enemy is registered); otherwise the shot is lost.
    void TryShootAtPos(SubShooterInstances& instance, Vector3 Pos);
    // One burst of the sub-shooter from Pos, with the parent's damage chains
    // and the record's multiplier.
    void ShootAtPos(SubShooterInstances& instance, Vector3 Pos);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnHubSelfDestroy();

    Ref<SelfDestroyBullets> hub_;
    // Instances by trigger kind, so the hooks skip what a bullet lacks.
    int timedCount_ = 0;
    int distanceCount_ = 0;
    int hitCount_ = 0;
    int destroyCount_ = 0;
};

} // namespace game
