#pragma once

// The run-time shooter: every shot in the game, the player's and everybody
// else's, goes through one. It is made from a shooter configuration (a shared
// designer asset that nothing writes at run time) and adds what changes while
// the game runs: thirteen modifier chains that weapons, properties, stars, loot
// and sub-shooters extend, the owner that supplies the spawn point and runs
// the bursts, an optional hook on every finished bullet, and the last resolved
// target.
//
//     std::shared_ptr<Shooter> shooter = config->InitializeShooter();
//     shooter->iShooterOwner = this;          // before the first shot
//     shooter->shooterAttack();               // the first step of the burst runs here
//
// Shooters are held by shared_ptr so that a running burst can keep its shooter
// alive (shared_from_this) when the weapon holding it is dropped mid-burst.
// Nothing is cached: the count chains are folded at every spawn step and every
// bullet gets its own bullet creator.

#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Shooters/IProcessBullet.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Utils/Processer.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

class ShooterConfig;
class PlayerWeapon;
struct SubShooterData;

class Shooter : public std::enable_shared_from_this<Shooter> {
public:
    // Target kinds, stored in a pattern's SpawnTarget and in movement points.
    // Random and ParentBulletBefore are resolved per bullet by its movement
    // controller; at the shooter level they leave the target as it was.
    enum class Target { Null = 0, Player = 1, NearestEnemy = 2, Self = 3, Random = 4, ParentBulletBefore = 5 };
    friend ENGINE_ENUM_NAMES(Target, Null, Player, NearestEnemy, Self, Random, ParentBulletBefore)

    virtual ~Shooter();
    Shooter(const Shooter&) = delete;
    Shooter& operator=(const Shooter&) = delete;

    // The configuration this shooter was made from.
    AssetRef<ShooterConfig> _shooterConfig;
    // Supplies the spawn point and runs the bursts; set by the owner before it fires.
    Ref<IShooterOwner> iShooterOwner;
    // Run on each bullet after its assembly; none for player weapons.
    Ref<IProcessBullet> iProcessBulletObj;

    // The chains, each new and empty when the shooter is made, never null.
    // They are shared objects: a sub-shooter takes over its parent's two
    // damage chains (DmgPropertyProcessor, DmgUpgradeProcessor) by pointer.
    //   bullet count: GetBulletCount = BulletCountPropertyProcessor(BulletCountUpgradeProcessor(n))
    //   damage at assembly: DmgSubShooterProcessor(DmgPropertyProcessor(DmgUpgradeProcessor(template damage)))
    std::shared_ptr<Processer<int>> BulletCountPropertyProcessor;
    std::shared_ptr<Processer<float>> HitRecoverRateProcessor;   // folded from 0: the life-steal rate
    std::shared_ptr<Processer<int>> DmgSubShooterProcessor;
    std::shared_ptr<Processer<int>> DmgPropertyProcessor;
    std::shared_ptr<Processer<const GameObject*>> BulletObjProcessor; // the bullet template
    std::shared_ptr<Processer<float>> BulletSpeedProcessor;      // every frame of every bullet
    std::shared_ptr<Processer<int>> BulletCountUpgradeProcessor;
    std::shared_ptr<Processer<int>> DmgUpgradeProcessor;
    std::shared_ptr<Processer<Color>> BulletColorProcessor;
    std::shared_ptr<Processer<Color>> trailColorProcessor;
    std::shared_ptr<Processer<const GameObject*>> ExpProcessor;
    std::shared_ptr<Processer<Vector3>> BulletSizeProcessor;     // the bullet's local scale
    std::shared_ptr<Processer<SubShooterData>> subShooterData;   // each configured sub-shooter record

    // A blank record made with the shooter; every bullet's damage carrier gets this same object.
    std::shared_ptr<WeaponProperty> property;
    // The last resolved target (reads as absent once that object is gone) and its position.
    Ref<Transform> targetTrans;
    Vector3 TargetPosition;

    // Nothing per frame.
    virtual void Tick();
    // Fires once: the configuration's spawn pattern starts a burst on the owner's
    // component and its first step runs inside this call. A configuration without
    // a spawn pattern, or a shooter without owner, logs an error and fires nothing.
    virtual void shooterAttack();
    // Raises "ChangeWeapon" on the event manager.
    virtual void OnFinishEquipWeapon();
    // Nothing at a new wave.
    virtual void OnEnterNextWave();
    void shooterForceAttack();

    // DefaultCount folded through BulletCountUpgradeProcessor, then BulletCountPropertyProcessor.
    int GetBulletCount(int DefaultCount) const;
    // One fully assembled bullet (not yet placed or turned), or null when the
    // template chain yields no template.
    GameObject* CreateBullet();
    // Resolves the target; returns its current position, or the last position
    // this shooter resolved (the origin if it never resolved one).
    Vector3 GetTargetPosition(Target target);
    void UpdateTarget(Target targetType);
    void InitTarget(Target targetType);

    // The current player's weapon holder, or null.
    template <class W = PlayerWeapon>
    W* _playerWeapon() const
    {
        GameObject* const player = CurrentPlayerObject();
        return player != nullptr ? player->template GetComponent<W>() : nullptr;
    }

protected:
    explicit Shooter(AssetRef<ShooterConfig> config);

private:
    static GameObject* CurrentPlayerObject();
};

// The one concrete kind of shooter.
class shooter_default final : public Shooter {
public:
    explicit shooter_default(AssetRef<ShooterConfig> config) : Shooter(std::move(config)) {}
};

} // namespace game
