/*
 * Builds one bullet from a template, a shooter and its configuration. CreateBullet stores these
 * inputs in members, makes the copy into CurrentBullet and runs a fixed series of steps, which
 * read the members and add or fill components on the copy. Processors held by the shooter adjust
 * the template, colours, damage and size on the way. The finished bullet is placed afterwards
 * through SetPositionAndRotation, which acts on the bullet made last.
 */
#include "game/Bullets/BulletCreator.h"

#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/math/Curve.h"
#include "engine/render/TrailRenderer.h"
#include "game/Bullets/BulletBudget.h"
#include "game/Bullets/BulletTrails.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Bullets/SelfExpBulletByCounter.h"
#include "game/Bullets/SelfExpBulletByDistance.h"
#include "game/Bullets/SelfExpBulletByHit.h"
#include "game/Bullets/SelfExpBulletByNoTarget.h"
#include "game/Bullets/SelfExpBulletByTime.h"
#include "game/Bullets/SelfExpBulletReachTarget.h"
#include "game/Dmgs/DMG.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/BulletMovements/BulletMovementExecutor.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/BulletSpawners/BulletSpawner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Shooters/SubShooters/SubShooterController.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Utils/IColorSetter.h"

namespace game {

// Stores the shooter, then leaves the building to the other overload, which works with the shooter
// already held.
GameObject* BulletCreator::CreateBullet(const GameObject* bullet, const ShooterConfigBase* weaponObj,
                                        std::shared_ptr<Shooter> weaponInstance)
{
    _shooter = std::move(weaponInstance);
    GameObject* const made = CreateBullet(bullet, weaponObj);
    if (made != nullptr) {
        // A made bullet proves that _shooter is set, because the other overload returns null
        // without one. The hook runs last, so it sees the bullet with all its components and final
        // damage.
        if (IProcessBullet* const hook = _shooter->iProcessBulletObj.Get()) {
            hook->ProcessBullet(*made);
        }
    }
    return made;
}

GameObject* BulletCreator::CreateBullet(const GameObject* bullet, const ShooterConfigBase* shooterConfig)
{
    _shooterConfig = shooterConfig;
    if (_shooter == nullptr || _shooterConfig == nullptr) {
        Log::Error("BulletCreator: a bullet needs a shooter and its configuration; none was made");
        return nullptr;
    }
    const GameObject* const bulletTemplate = SetBulletObj(bullet);
    // The template is tested first, so a missing one neither triggers a budget sweep nor uses up
    // the budget's single warning.
    if (bulletTemplate == nullptr || !BulletBudget::Allow()) {
        // Without this, a later SetPositionAndRotation would move the bullet made before this one.
        CurrentBullet.Reset();
        return nullptr;
    }
    InstantiateBullet(bulletTemplate);
    if (!CurrentBullet) {
        return nullptr;
    }
    // Counted as soon as it exists, before the steps below run.
    BulletBudget::Track(*CurrentBullet);
    // Added ahead of the steps because SetController fills it through this reference.
    movementController = Ref<BulletMovementController>(CurrentBullet->AddComponent<BulletMovementController>());
    // From here on the steps use CurrentBullet, _shooter and _shooterConfig mostly without null
    // checks, relying on the tests above. A new step belongs below this point.
    SetBulletModel();
    SetBulletTrail();
    SetMovement();
    SetMovementFromWeapon();
    SetSpecialAbility();
    SetExpConditions();
    SetSelfDestroyConditions();
    SetSelfDestroyConditionsFromData();
    SetController();
    SetProperty();
    SetBulletSize();
    SetSubShooter();
    PlayFeedback();
    return CurrentBullet.Get();
}

// Does nothing when no bullet was made or the last one has gone.
void BulletCreator::SetPositionAndRotation(Vector3 Pos, Quaternion Rot)
{
    if (GameObject* const bullet = CurrentBullet.Get()) {
        bullet->transform().SetPositionAndRotation(Pos, Rot);
    }
}

const GameObject* BulletCreator::SetBulletObj(const GameObject* bullet) const
{
    return _shooter->BulletObjProcessor->ProcessData(bullet);
}

void BulletCreator::InstantiateBullet(const GameObject* bullet)
{
    // At the template's own place: the spawn pattern moves and turns it afterwards.
    CurrentBullet = bullet != nullptr ? Ref<GameObject>(Instantiate(*bullet)) : Ref<GameObject>();
}

void BulletCreator::SetBulletModel()
{
    GameObject& bullet = *CurrentBullet;
    // A template without a colour setter keeps its own colour.
    if (IColorSetter* const setter = bullet.GetComponent<IColorSetter>()) {
        setter->SetColor(_shooter->BulletColorProcessor->ProcessData(_shooterConfig->BulletColor));
    }
    bullet.transform().SetLocalScale(bullet.transform().LocalScale() * _shooterConfig->BulletSize);
}

// Needs both a trail template and TrailEnabled; otherwise the bullet goes without a trail.
void BulletCreator::SetBulletTrail()
{
    const GameObject* const trailTemplate = _shooterConfig->BulletTrail.Get();
    if (trailTemplate == nullptr || !_shooterConfig->TrailEnabled) {
        return;
    }
    // A root of its own, so it stays behind when the bullet goes.
    GameObject* const trailObject = Instantiate(*trailTemplate);
    if (trailObject == nullptr) {
        return;
    }
    BulletTrails* const trails = trailObject->AddComponent<BulletTrails>();
    // The trail is not a child of the bullet, so it has to be handed the transform it belongs to.
    trails->Init(CurrentBullet->transform());
    trails->SetColor(_shooter->trailColorProcessor->ProcessData(_shooterConfig->TrailColor));
    if (TrailRenderer* const renderer = trailObject->GetComponent<TrailRenderer>()) {
        const float width = _shooterConfig->TrailWidth;
        const bool same = _shooterConfig->widthType == ShooterConfigBase::TrailWidthType::Same;
        // A TrailWidth of 0.4 passes 0.4 and 0.4 for the Same type, and 0.4 and 0 for any other
        // type.
        renderer->SetLinearWidth(width, same ? width : 0.0f);
        renderer->SetTime(_shooterConfig->TrailTime);
    }
}

// Gives each movement module an executor component of its own, so several modules can work on one
// bullet. Empty entries are skipped, and a module that makes no instance costs the bullet only
// that module.
void BulletCreator::SetMovementFromWeapon()
{
    for (const AssetRef<BulletMovementObj>& module : _shooterConfig->bulletMovement) {
        const BulletMovementObj* const asset = module.Get();
        if (asset == nullptr) {
            continue;
        }
        std::shared_ptr<BulletMovementInstance> instance = asset->bulletMovementInstance();
        if (!instance) {
            Log::Error("BulletCreator: movement module \"{}\" made no instance; the bullet goes without it",
                       asset->name);
            continue;
        }
        // Must come before the next line, which moves the instance away and leaves the local
        // pointer unfit for use.
        instance->_shooter = _shooter;
        CurrentBullet->AddComponent<BulletMovementExecutor>()->Init(std::move(instance));
    }
}

void BulletCreator::SetSelfDestroyConditionsFromData()
{
    for (const SelfDestroyDatas& record : _shooterConfig->SelfDestroyConditions) {
        // The span covers the record in place, without a copy, and is needed only during the call.
        SetSelfDestroyConditions(std::span<const SelfDestroyDatas>(&record, 1));
    }
}

// Turns each record into a condition component on the current bullet. Time, distance and counter
// records reuse one component per kind, so the last record wins: times of 2 and then 5 leave a
// single component set to 5.
void BulletCreator::SetSelfDestroyConditions(std::span<const SelfDestroyDatas> values)
{
    GameObject* const bullet = CurrentBullet.Get();
    if (bullet == nullptr) {
        return;
    }
    // One SelfDestroyBullets serves all the conditions, and this method runs once per record, so
    // it is added only when absent.
    if (bullet->GetComponent<SelfDestroyBullets>() == nullptr) {
        bullet->AddComponent<SelfDestroyBullets>();
    }
    using Type = SelfDestroyDatas::SelfDestroyType;
    for (const SelfDestroyDatas& record : values) {
        switch (record.selfDestroyTypes) {
        case Type::SelfDestroyByTime: SetTimedSelfDestroy(record.SelfDestroyTime); break;
        case Type::SelfDestroyByDistance: SetDistanceSelfDestroy(record.SelfDestroyDistance); break;
        case Type::SelfDestroyByScreenSpace: break;
        case Type::SelfDestroyByCounter: SetCounterSelfDestroy(record.counterType, record.count); break;
        case Type::SelfDestroyByHit: SetCollisionSelfDestroy(); break;
        case Type::SelfDestroyByNoTarget: SetTargetSelfDestroy(); break;
        case Type::SelfDestroyByReachTarget: SetReachTargetSelfDestroy(record.ReachTargetDistance); break;
        }
    }
}

namespace {

// Reuses a condition that the template already carries or an earlier record added, so that its
// values are replaced instead of a second component running beside it.
template <class Condition>
Condition* GetOrAdd(GameObject& bullet)
{
    Condition* const existing = bullet.GetComponent<Condition>();
    return existing != nullptr ? existing : bullet.AddComponent<Condition>();
}

} // namespace

void BulletCreator::SetTimedSelfDestroy(float time)
{
    if (GameObject* const bullet = CurrentBullet.Get()) {
        GetOrAdd<SelfExpBulletByTime>(*bullet)->SetRequiredData(time);
    }
}

void BulletCreator::SetDistanceSelfDestroy(float distance)
{
    if (GameObject* const bullet = CurrentBullet.Get()) {
        GetOrAdd<SelfExpBulletByDistance>(*bullet)->boundaryDistance = distance;
    }
}

void BulletCreator::SetCounterSelfDestroy(SelfDestroyDatas::CounterTypes type, int count)
{
    if (GameObject* const bullet = CurrentBullet.Get()) {
        SelfExpBulletByCounter* const counter = GetOrAdd<SelfExpBulletByCounter>(*bullet);
        counter->counterType = type;
        counter->SetCount(count);
    }
}

void BulletCreator::SetCollisionSelfDestroy()
{
    if (GameObject* const bullet = CurrentBullet.Get()) {
        bullet->AddComponent<SelfExpBulletByHit>();
    }
}

void BulletCreator::SetTargetSelfDestroy()
{
    if (GameObject* const bullet = CurrentBullet.Get()) {
        GetOrAdd<SelfExpBulletByNoTarget>(*bullet);
    }
}

// Here the first value stands, unlike time and distance: records of 3 and then 8 leave 3, and a
// component already on the template keeps its own Distance.
void BulletCreator::SetReachTargetSelfDestroy(float Distance)
{
    GameObject* const bullet = CurrentBullet.Get();
    if (bullet == nullptr || bullet->GetComponent<SelfExpBulletReachTarget>() != nullptr) {
        return;
    }
    bullet->AddComponent<SelfExpBulletReachTarget>()->Distance = Distance;
}

void BulletCreator::SetController()
{
    BulletMovementController* const controller = movementController.Get();
    if (controller == nullptr) {
        return;
    }
    controller->shooter = _shooter;
    const BulletSpawner* const spawner = _shooterConfig->Spawner.Get();
    // The target kind comes from the configuration's spawner; without a spawner it is Null.
    controller->targetType = spawner != nullptr ? spawner->SpawnTarget : Shooter::Target::Null;
}

// Fills the bullet's damage carrier from the shooter; a template without one is left as it is.
void BulletCreator::SetProperty()
{
    DMG* const dmg = CurrentBullet->GetComponent<DMG>();
    if (dmg == nullptr) {
        return;
    }
    dmg->property = _shooter->property;
    // The processor starts from 0, so a rate set on the template is not carried over.
    dmg->HitRecoverRate = _shooter->HitRecoverRateProcessor->ProcessData(0.0f);
    // The damage passes through three stages, each fed with the result of the one before, so their
    // order counts. With a template value of 10, an upgrade adding 2 and a property stage that
    // doubles, the result is 24; swapped, it would be 22.
    const int upgraded = _shooter->DmgUpgradeProcessor->ProcessData(dmg->DmgValue);
    const int withProperty = _shooter->DmgPropertyProcessor->ProcessData(upgraded);
    dmg->DmgValue = _shooter->DmgSubShooterProcessor->ProcessData(withProperty);
}

// Processes the scale that SetBulletModel has already multiplied, so it must run after it: a
// template scale of 1 with a BulletSize of 2 reaches the processor as 2.
void BulletCreator::SetBulletSize()
{
    Transform& bullet = CurrentBullet->transform();
    bullet.SetLocalScale(_shooter->BulletSizeProcessor->ProcessData(bullet.LocalScale()));
}

void BulletCreator::SetSubShooter()
{
    SubShooterController* const controller = CurrentBullet->AddComponent<SubShooterController>();
    // The shooter is set before InitSubShooter so that the controller already has it when it
    // initialises.
    controller->shooter = _shooter;
    controller->InitSubShooter();
}

// Runs for each bullet made, not once per shot. It plays at the owner's spawn point because the
// bullet has not been placed yet, and is skipped when the shooter has no owner.
void BulletCreator::PlayFeedback()
{
    IShooterOwner* const owner = _shooter->iShooterOwner.Get();
    if (owner == nullptr) {
        return;
    }
    _shooterConfig->ShootFeedback.PlayFeedback(owner->GetSpawnPoint());
}

} // namespace game
