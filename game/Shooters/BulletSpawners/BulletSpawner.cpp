/*
 * Starts bursts and gives the spawner kinds their shared lookups. StartSpawn finds the owner, then
 * the component to run on, and hands that component the routine the kind builds. The lookups
 * return an empty result when an owner or player is missing, and the bursts test for that before
 * using the value.
 */
#include "game/Shooters/BulletSpawners/BulletSpawner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/Managers/LevelManager.h"
#include "game/Utils/BulletUtils.h"

namespace game {

namespace {

std::string PatternName(const BulletSpawner& pattern)
{
    // typeid on a polymorphic reference gives the derived kind, so an unnamed pattern still logs
    // which spawner it is.
    return pattern.name.empty() ? ReadableTypeName(typeid(pattern)) : pattern.name;
}

} // namespace

void BulletSpawner::StartSpawn(Shooter& weaponinstance) const
{
    IShooterOwner* const owner = weaponinstance.iShooterOwner.Get();
    if (owner == nullptr) {
        Log::Error("{}: the shooter has no owner; nothing fires", PatternName(*this));
        return;
    }
    Behaviour* const host = owner->ShootOwner();
    if (host == nullptr) {
        Log::Error("{}: the shooter's owner names no component to run the burst on; nothing fires", PatternName(*this));
        return;
    }
    // The kind's override is reached only after both checks, so a failed start creates no routine.
    host->StartRoutine(StartSpawnIE(weaponinstance));
}

int BulletSpawner::GetBulletCount(const Shooter& shooter) const { return shooter.GetBulletCount(ShootCount); }

Vector3 BulletSpawner::GetTargetPosition(Shooter& shooter) const { return shooter.GetTargetPosition(SpawnTarget); }

std::shared_ptr<Shooter> BulletSpawner::KeepAlive(Shooter& shooter)
{
    // lock() gives null for a shooter that no shared_ptr owns, where shared_from_this() would
    // throw; the bursts test for null first and end.
    std::shared_ptr<Shooter> kept = shooter.weak_from_this().lock();
    if (!kept) Log::Error("BulletSpawner: a shooter must be made by its configuration to fire; nothing fires");
    return kept;
}

std::optional<Vector3> BulletSpawner::SpawnPointOf(const Shooter& shooter)
{
    IShooterOwner* const owner = shooter.iShooterOwner.Get();
    if (owner == nullptr) return std::nullopt;
    return owner->GetSpawnPoint();
}

std::optional<Vector3> BulletSpawner::PlayerPosition()
{
    LevelManager* const level = LevelManager::Instance();
    if (level == nullptr || !level->PlayerExist()) return std::nullopt;
    return level->CurrentPlayer->transform().Position();
}

Vector3 BulletSpawner::RingDirection(float degrees) { return BulletUtils::AngleToForward(degrees); }

Vector3 BulletSpawner::RotateAboutZ(Vector3 direction, float degrees)
{
    // Turning (1, 0, 0) by 90 gives (0, 1, 0); z is unchanged.
    return Quaternion::Euler(0.0f, 0.0f, degrees) * direction;
}

void BulletSpawner::Place(GameObject& bullet, Vector3 position, Quaternion rotation)
{
    bullet.transform().SetPositionAndRotation(position, rotation);
}

} // namespace game
