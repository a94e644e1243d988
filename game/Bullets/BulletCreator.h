#pragma once

// Builds every bullet in the game, one bullet per builder: the bullet object
// is made from its template and equipped, in a fixed order, with what the
// shooter's configuration and its modifier chains say it should have (movement
// controller, model colour and size, trail, movement modules, self-destroy
// conditions, target kind, damage, sub-shooters), then the shot's feedback
// plays. Four virtual hooks sit between the fixed steps for builders that add
// behaviour of their own.
//
// The order of the steps fixes the order of the components on a finished
// bullet, which is the order in which hits reach them: the template's own
// components, the movement controller, the movement executors in module
// order, the self-destroy hub, the conditions in record order, and last the
// sub-shooter controller.
//
// A template chain that yields no template makes no bullet: nothing is added,
// no feedback plays, the bullet hook is not called and null is returned.

#include <memory>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Bullets/SelfDestroyDatas.h"
#include "game/Common.h"

namespace game {

class BulletMovementController;
class Shooter;
class ShooterConfigBase;

class BulletCreator {
public:
    virtual ~BulletCreator() = default;

    // The configuration of the shot.
    const ShooterConfigBase* _shooterConfig = nullptr;
    // The bullet being built; empty until it is made from its template.
    Ref<GameObject> CurrentBullet;
    // The shooter that asked for the bullet.
    std::shared_ptr<Shooter> _shooter;
    // Added in the fourth step.
    Ref<BulletMovementController> movementController;

    // Keeps the shooter, builds the bullet from `bullet` (the configuration's
    // template) and runs the shooter's bullet hook on it. Null when no bullet
    // was made.
    GameObject* CreateBullet(const GameObject* bullet, const ShooterConfigBase* weaponObj,
                             std::shared_ptr<Shooter> weaponInstance);
    // The build alone; `_shooter` must be set.
    GameObject* CreateBullet(const GameObject* bullet, const ShooterConfigBase* shooterConfig);
    GameObject* GetBullet() const { return CurrentBullet.Get(); }
    void SetPositionAndRotation(Vector3 Pos, Quaternion Rot);

    // The hooks, between the fixed steps.
    virtual void SetMovement() = 0;
    virtual void SetSpecialAbility() {}
    virtual void SetExpConditions() = 0;
    virtual void SetSelfDestroyConditions() = 0;

    // Gives the bullet its self-destroy hub if it has none, then applies each
    // record by its type.
    void SetSelfDestroyConditions(std::span<const SelfDestroyDatas> values);
    // The condition setters; each works on the current bullet. A time, distance
    // or counter condition already there is reused with the new value; a hit
    // condition is added for every call; a no-target or reach-target condition
    // only when there is none (the first distance stays).
    void SetTimedSelfDestroy(float time);
    void SetDistanceSelfDestroy(float distance);
    void SetCounterSelfDestroy(SelfDestroyDatas::CounterTypes type, int count);
    void SetCollisionSelfDestroy();
    void SetTargetSelfDestroy();
    void SetReachTargetSelfDestroy(float Distance);

private:
    const GameObject* SetBulletObj(const GameObject* bullet) const;
    void InstantiateBullet(const GameObject* bullet);
    void SetBulletModel();
    void SetBulletTrail();
    void SetMovementFromWeapon();
    void SetSelfDestroyConditionsFromData();
    void SetController();
    void SetProperty();
    void SetBulletSize();
    void SetSubShooter();
    void PlayFeedback();
};

} // namespace game
