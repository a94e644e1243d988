/*
 * Handles a bullet's hits and the end of a wave: it listens for waves while enabled, spawns its
 * effects on a hit and destroys itself when its flags say so.
 */
#include "game/Bullets/Bullet.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "game/Characters/Character.h"

namespace game {

REGISTER_COMPONENT(Bullet);

void Bullet::OnEnable() { BulletWaveListeners::Join(*this); }

void Bullet::OnDisable() { BulletWaveListeners::Leave(*this); }

void Bullet::OnGiveDamage(Character& character)
{
    OnHitEffects(&character);
    // This effect appears at the bullet's own position, while the hit particles appear at the
    // character's.
    if (const GameObject* const effect = property.ExpEffect.Get()) {
        Instantiate(*effect, transform().Position(), effect->transform().Rotation());
    }
    if (isEnemyCollisionDestroy) {
        Destroy(&gameObject());
    }
    OnGiveDmgToTarget.Invoke();
}

void Bullet::OnHitEffects(Character* character)
{
    const GameObject* const particles = HitParticles.Get();
    if (particles == nullptr) {
        return;
    }
    // Without a character the particles appear at the bullet instead.
    const Vector3 at = character != nullptr ? character->transform().Position() : transform().Position();
    Instantiate(*particles, at, particles->transform().Rotation());
}

void Bullet::OnSelfDestroy()
{
    Destroy(&gameObject());
}

void Bullet::HardDestroy()
{
    Destroy(&gameObject());
}

void Bullet::WaveFinish()
{
    // Without this flag the bullet lives on past the wave's end.
    if (isWaveEndingDestory) {
        Destroy(&gameObject());
    }
}

void Bullet::EnterNextWave() {}

} // namespace game
