/*
 * Turns a shared configuration into shots and bullets. An attack hands this shooter to the
 * configuration's spawn pattern; a bullet request hands the configuration and a shared handle on
 * the shooter to a bullet creator. Targeting keeps the last position apart from the tracked
 * transform, so aiming still has a point once that object is gone.
 */
#include "game/Shooters/Shooter.h"


#include <utility>

#include "engine/core/BlockAllocator.h"
#include "engine/log/Log.h"
#include "game/Bullets/DefaultWeaponBulletCreator.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelUtils.h"
#include "game/Shooters/BulletSpawners/BulletSpawner.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

// GetBulletCount calls through its chains without a null check, so they must be filled here.
// allocate_shared puts each object and its reference count in one block.
Shooter::Shooter(AssetRef<ShooterConfig> config)
    : _shooterConfig(std::move(config))
    , BulletCountPropertyProcessor(std::allocate_shared<Processer<int>>(BlockAllocator<Processer<int>>()))
    , HitRecoverRateProcessor(std::allocate_shared<Processer<float>>(BlockAllocator<Processer<float>>()))
    , DmgSubShooterProcessor(std::allocate_shared<Processer<int>>(BlockAllocator<Processer<int>>()))
    , DmgPropertyProcessor(std::allocate_shared<Processer<int>>(BlockAllocator<Processer<int>>()))
    , BulletObjProcessor(std::allocate_shared<Processer<const GameObject*>>(BlockAllocator<Processer<const GameObject*>>()))
    , BulletSpeedProcessor(std::allocate_shared<Processer<float>>(BlockAllocator<Processer<float>>()))
    , BulletCountUpgradeProcessor(std::allocate_shared<Processer<int>>(BlockAllocator<Processer<int>>()))
    , DmgUpgradeProcessor(std::allocate_shared<Processer<int>>(BlockAllocator<Processer<int>>()))
    , BulletColorProcessor(std::allocate_shared<Processer<Color>>(BlockAllocator<Processer<Color>>()))
    , trailColorProcessor(std::allocate_shared<Processer<Color>>(BlockAllocator<Processer<Color>>()))
    , ExpProcessor(std::allocate_shared<Processer<const GameObject*>>(BlockAllocator<Processer<const GameObject*>>()))
    , BulletSizeProcessor(std::allocate_shared<Processer<Vector3>>(BlockAllocator<Processer<Vector3>>()))
    , subShooterData(std::allocate_shared<Processer<SubShooterData>>(BlockAllocator<Processer<SubShooterData>>()))
    , property(std::allocate_shared<WeaponProperty>(BlockAllocator<WeaponProperty>()))
{
}

Shooter::~Shooter() = default;

void Shooter::Tick() {}

void Shooter::shooterAttack()
{
    const ShooterConfig* const config = _shooterConfig.Get();
    if (config == nullptr) {
        Log::Error("Shooter: fired without a configuration; nothing fires");
        return;
    }
    const BulletSpawner* const spawner = config->Spawner.Get();
    if (spawner == nullptr) {
        Log::Error("Shooter: configuration \"{}\" has no spawn pattern; nothing fires", config->name);
        return;
    }
    // The pattern is const and shared, so it learns whom it fires for from this argument.
    spawner->StartSpawn(*this);
}

void Shooter::OnFinishEquipWeapon() { EventManager::TriggerEvent(EventNames::ChangeWeapon); }

void Shooter::OnEnterNextWave() {}

// Goes through the virtual call, so an override of shooterAttack governs forced shots too.
void Shooter::shooterForceAttack() { shooterAttack(); }

int Shooter::GetBulletCount(int DefaultCount) const
{
    // The order matters: with a default of 3, an upgrade that adds 2 and a property that doubles,
    // the result is (3 + 2) x 2 = 10; the other order would give 8.
    return BulletCountPropertyProcessor->ProcessData(BulletCountUpgradeProcessor->ProcessData(DefaultCount));
}

GameObject* Shooter::CreateBullet()
{
    const ShooterConfig* const config = _shooterConfig.Get();
    if (config == nullptr) {
        Log::Error("Shooter: asked for a bullet without a configuration");
        return nullptr;
    }
    // lock() gives null for a shooter no shared_ptr owns, where shared_from_this() would throw.
    std::shared_ptr<Shooter> self = weak_from_this().lock();
    if (!self) {
        Log::Error("Shooter: configuration \"{}\": a shooter must be made by InitializeShooter to build bullets",
                   config->name);
        return nullptr;
    }
    DefaultWeaponBulletCreator creator;
    return creator.CreateBullet(config->Bullet.Get(), config, std::move(self));
}

// After a player was resolved at (2, 5, 0), a call with Null still returns (2, 5, 0): the
// transform is dropped but the position is kept.
Vector3 Shooter::GetTargetPosition(Target target)
{
    UpdateTarget(target);
    if (const Transform* const t = targetTrans.Get()) TargetPosition = t->Position();
    return TargetPosition;
}

void Shooter::UpdateTarget(Target targetType)
{
    switch (targetType) {
    case Target::Null:
        targetTrans.Reset();
        break;
    case Target::Player:
        // Without a player the previous target stays.
        if (LevelManager* const level = LevelManager::Instance(); level != nullptr && level->PlayerExist())
            targetTrans = &level->CurrentPlayer->transform();
        break;
    case Target::NearestEnemy:
        targetTrans = LevelUtils::FindNearestEnemyOfPlayer();
        break;
    case Target::Self: {
        // Without an owner or its component the tracked transform is cleared, unlike the Player
        // case, and TargetPosition keeps its old value.
        IShooterOwner* const owner = iShooterOwner.Get();
        Behaviour* const component = owner != nullptr ? owner->ShootOwner() : nullptr;
        targetTrans = component != nullptr ? &component->transform() : nullptr;
        break;
    }
    case Target::Random:
    case Target::ParentBulletBefore:
        // Resolved per bullet by its movement controller.
        break;
    }
    // Also runs for Random and ParentBulletBefore, so a target kept from an earlier call has its
    // position brought up to date.
    if (const Transform* const t = targetTrans.Get()) TargetPosition = t->Position();
}

void Shooter::InitTarget(Target targetType) { UpdateTarget(targetType); }

// Defined here so that the _playerWeapon template in the header compiles without the LevelManager
// definition.
GameObject* Shooter::CurrentPlayerObject()
{
    const LevelManager* const level = LevelManager::Instance();
    Character* const player = level != nullptr ? level->CurrentPlayer.Get() : nullptr;
    return player != nullptr ? &player->gameObject() : nullptr;
}

} // namespace game
