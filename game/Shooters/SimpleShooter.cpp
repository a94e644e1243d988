/*
 * Turns a configuration into one shooter and fires it on demand. Start() and Shoot() both go
 * through Init(), so whichever comes first builds the shooter, and Shoot() does nothing if that
 * failed.
 */
#include "game/Shooters/SimpleShooter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Shooters/BulletReplacer.h"
#include "game/Shooters/Shooter.h"

namespace game {

REGISTER_COMPONENT(SimpleShooter);

// shooter and IsInited keep their defaults, so the copy's own Init() builds a separate shooter.
SimpleShooter::SimpleShooter(const SimpleShooter& other)
    : Behaviour(other), Index(other.Index), weapon(other.weapon), Owner(other.Owner)
{
}

SimpleShooter::~SimpleShooter() = default;

void SimpleShooter::Start() { Init(); }

void SimpleShooter::Init()
{
    if (IsInited) {
        return;
    }
    // Set before the configuration is checked: a failed attempt is not repeated, and a weapon
    // assigned afterwards has no effect.
    IsInited = true;
    const ShooterConfigBase* const config = weapon.Get();
    if (config == nullptr) {
        Log::Error("SimpleShooter on \"{}\": no shooter configuration is set; it will never fire", gameObject().name);
        return;
    }
    shooter = config->InitializeShooter();
    if (!shooter) {
        return;
    }
    // The guard above keeps this modifier from being added twice to the same chain.
    if (BulletReplacer* const replacer = GetComponent<BulletReplacer>()) {
        shooter->BulletObjProcessor->AddProcessor(
            Processer<const GameObject*>::Modifier(replacer, &BulletReplacer::ProcessBullet));
    }
}

Vector3 SimpleShooter::GetSpawnPoint() { return transform().Position(); }

void SimpleShooter::Shoot()
{
    Init();
    if (!shooter) {
        return;
    }
    // Owner and bullet hook are set again before each burst starts.
    shooter->iShooterOwner = Ref<IShooterOwner>(this);
    shooter->iProcessBulletObj = Ref<IProcessBullet>(GetComponent<IProcessBullet>());
    shooter->shooterAttack();
}

Behaviour* SimpleShooter::ShootOwner() { return this; }

void SimpleShooter::ProcessBullet(GameObject& Obj) {}

bool SimpleShooter::IsShooting() const
{
    // Each burst keeps its shooter alive until it ends, and so does each
    // bullet it made; this component holds the one other reference.
    return shooter != nullptr && shooter.use_count() > 1;
}

} // namespace game
