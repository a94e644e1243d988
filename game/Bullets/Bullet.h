#pragma once

// On every bullet template: reacts to each hit the bullet deals (hit
// particles, the property's explosion, optional removal, then the hit event)
// and removes the bullet when a wave ends. Every removal is a destroy request
// that takes effect at the end of the frame, so the rest of a hit still runs.
// While enabled the bullet hears "FinishWave" and "EnterNextWave" from the
// scene's event manager (see BulletWaveListeners); a scene without one is fine.

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "game/Bullets/BulletEvent.h"
#include "game/Bullets/BulletWaveListeners.h"
#include "game/Common.h"
#include "game/Dmgs/IDamageGiver.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

class Bullet : public Behaviour, public IDamageGiver {
    ENGINE_COMPONENT(Bullet)
public:
    // A particle effect made at every hit ("OnHitEffect" in the editor).
    TemplateRef HitParticles;
    // Only its ExpEffect is read: an explosion made at the bullet at every hit.
    WeaponProperty property;
    // Remove the bullet when it deals damage.
    bool isEnemyCollisionDestroy = false;
    // Remove the bullet when the wave ends.
    bool isWaveEndingDestory = true;
    // Raised after each hit; the hit self-destroy condition joins it.
    BulletEvent OnGiveDmgToTarget;

    // Called by the damage carrier once per target after the hit passed its checks.
    void OnGiveDamage(Character& character) override;
    // The hit particles at the character, or at the bullet without one.
    void OnHitEffects(Character* character);
    // Both destroy the bullet object.
    virtual void OnSelfDestroy();
    void HardDestroy();
    void EnableDestroyOnCollision() { isEnemyCollisionDestroy = true; }
    void DisableDestroyOnCollision() { isEnemyCollisionDestroy = false; }
    void EnableDestroyOnWaveEnding() { isWaveEndingDestory = true; }
    void DisableDestroyOnWaveEnding() { isWaveEndingDestory = false; }
    // Event handlers for "FinishWave" and "EnterNextWave" (the latter does nothing).
    void WaveFinish();
    void EnterNextWave();

    template <class V>
    void Fields(V& v)
    {
        v("HitParticles", HitParticles);
        v("property", property);
        v("isEnemyCollisionDestroy", isEnemyCollisionDestroy);
        v("isWaveEndingDestory", isWaveEndingDestory);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWaveListeners;
    BulletWaveListeners::Slot waveSlot_;
};

} // namespace game
