#pragma once

// A spawn pattern: the designer asset that turns one shot of a shooter into a
// burst. It asks the shooter for each bullet, places and turns it, and spaces
// the bullets in time. Each burst is a waiting routine on the component that
// the shooter's owner names (IShooterOwner::ShootOwner), so it ends when that
// object goes; its first step runs inside StartSpawn, so the first bullet
// exists when the firing call returns.
//
// Every kind follows one frame: before each bullet (a volley for
// NearEnemySpawner, a pair for SphereSpawner) the count is asked anew through
// the shooter's chains and the burst ends once the step index reaches it; the
// shooter makes the bullet; the kind places it; then the kind's wait rule.
// A step whose bullet the shooter could not make places nothing, but the burst
// still counts and waits.
//
// In data a pattern is an object whose "type" names its kind:
//     "Spawner": { "type": "RoundSpawner", "ShootCount": 8, "DistanceOffset": 0.5 }
//
// A pattern holds no run-time state: one asset serves any number of shooters
// and bursts at once. A burst copies the pattern's values and keeps its
// shooter alive until it ends.

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/Common.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"

namespace game {

class BulletSpawner {
public:
    virtual ~BulletSpawner() = default;

    std::string name;
    // What the aimed kinds aim at; every bullet's movement controller also gets it as its target kind.
    Shooter::Target SpawnTarget = Shooter::Target::NearestEnemy;
    // The bullet count of a burst before the shooter's count chains.
    int ShootCount = 1;

    // Starts a burst for that shooter on its owner's routine component; the
    // first step runs inside this call. A shooter without owner, or an owner
    // without a component to run on, logs an error and fires nothing.
    virtual void StartSpawn(Shooter& weaponinstance) const;
    // A new burst for that shooter, not yet started. Each call is a separate burst.
    virtual Routine StartSpawnIE(Shooter& weaponinstance) const = 0;

    // ShootCount through the shooter's count chains.
    int GetBulletCount(const Shooter& shooter) const;
    // The shooter's target position for SpawnTarget.
    Vector3 GetTargetPosition(Shooter& shooter) const;

    template <class V>
    void Fields(V& v)
    {
        v("SpawnTarget", SpawnTarget);
        v("ShootCount", ShootCount, Ranges::BurstCount);
    }

protected:
    BulletSpawner() = default;
    BulletSpawner(const BulletSpawner&) = default;
    BulletSpawner& operator=(const BulletSpawner&) = default;

    // Load rules shared by the kinds: "inf" is readable designer data but no
    // place, radius or angle; a wait may be 0 (it means "no wait" or "next frame").
    static bool IsFiniteNumber(float value) { return std::isfinite(value); }
    static bool IsFiniteNonNegative(float value) { return std::isfinite(value) && value >= 0.0f; }
    static CustomRule<bool (*)(float)> Finite() { return Rule(&IsFiniteNumber, "must be a finite number"); }
    static CustomRule<bool (*)(float)> FiniteAtLeastZero()
    {
        return Rule(&IsFiniteNonNegative, "must be a finite number >= 0");
    }

    // The shared handle a burst keeps its shooter by; null (with an error line)
    // for a shooter no shared_ptr owns.
    static std::shared_ptr<Shooter> KeepAlive(Shooter& shooter);
    // The owner's spawn point now; nothing once the owner is gone.
    static std::optional<Vector3> SpawnPointOf(const Shooter& shooter);
    // The current player's position; nothing without a player.
    static std::optional<Vector3> PlayerPosition();
    // 360 / count in whole degrees; 0 for a count of 0.
    static long long RingStep(long long degrees, long long count) { return count == 0 ? 0 : degrees / count; }
    // (cos, sin, 0) of an angle in degrees measured from +x toward +y.
    static Vector3 RingDirection(float degrees);
    // `direction` turned counterclockwise by `degrees` about +Z.
    static Vector3 RotateAboutZ(Vector3 direction, float degrees);
    static void Place(GameObject& bullet, Vector3 position, Quaternion rotation);
};

} // namespace game
