#pragma once

// On every assembled bullet: one small sub-shooter object per sub-shooter
// record of the shooter's configuration, made at assembly. When the bullet
// self-destructs through its hub, each of those objects is told to remove
// itself after a while; bursts they started run until then.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Dmgs/IBeforeSendDmg.h"
#include "game/Shooters/SubShooters/BulletDestroyAtPos.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/Shooters/SubShooters/SubShooterData.h"

namespace game {

class Shooter;

// One sub-shooter of one bullet.
struct SubShooterInstances {
    // The trigger, copied from the record.
    SubShooterEnum ShooterCondition = SubShooterEnum::OnHit;
    // The "SubShooter" scene object the shots start from.
    Ref<GameObject> subShooterObject;
    // Seconds counted by the timed triggers: +infinity for Interval (its first
    // shot comes on its first frame), 0 for Delay.
    float TimeCounter = 0.0f;
    // Distance counted by a DisInterval trigger.
    float DistanceCounter = 0.0f;
    // The record in use, as the shooter's subShooterData chain returned it.
    SubShooterData data;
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
    std::vector<SubShooterInstances> subShooterInstances;

    // Called once by the assembly right after it sets `shooter`: for each
    // configured record, folded through the shooter's subShooterData chain,
    // a "SubShooter" object at the origin; records without a configuration
    // are skipped. When the bullet carries a self-destroy hub, its end event
    // gives each object a SelfDestruct.
    void InitSubShooter();

    // The triggers (the bullet ends, it moved, it is about to hit). The shots
    // themselves are fired by the sub-shooter objects' own shooters.
    void OnBulletDestroyAtPos(Vector3 Pos) override;
    void OnBulletMoveTo(float Dis, Vector3 Pos) override;
    void OnBeforeSendDmg(Character& character) override;
};

} // namespace game
