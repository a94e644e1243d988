#pragma once

// The receiving side of every hit on a fighter. A hit runs, in this order:
// the shield chain (false absorbs the whole hit), the carrier's status effect,
// the damage-taken chain, life steal for the player, the hit notice, the
// damage number, the loss of health and, at 0 or below, death; then the hit
// flash restarts. Death destroys the object (at the end of the frame, so the
// rest of the hit still runs) and calls every CharacterDeath hook once.
//
// The player's variant is PlayerHp, the enemies' EnemyHealth. In a template:
//     { "type": "EnemyHealth", "FlickerTime": 0.1, "DeathFeedback": { "Particles": "..." } }
// MaxHealth comes from column 2 of "CharacterMaxHealth.csv", row ID - 1 of the
// object's Character, when the component starts.

#include <limits>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Characters/HealthNotice.h"
#include "game/Common.h"
#include "game/Dmgs/IDamagable.h"
#include "game/Utils/Feedback.h"
#include "game/Utils/Processer.h"

namespace game {

class BuffObj;
class CharacterBuff;
class DMG;

class CharacterHealth : public Behaviour, public IDamagable {
    ENGINE_COMPONENT(CharacterHealth)
public:
    using OnHitDele = Delegate<void()>;

    static constexpr const char* kMaxHealthTable = "CharacterMaxHealth.csv";

    CharacterHealth() = default;
    // A copy takes the designer settings and the health values; chains,
    // notices, the hit being received and the death mark start empty.
    CharacterHealth(const CharacterHealth& other);
    CharacterHealth& operator=(const CharacterHealth&) = delete;

    int MaxHealth = 50;
    // May fall below 0.
    int CurrentHealth = 0;
    Processer<int> MaxHpProcessor;
    // Damage-taken chain (the player's defence).
    Processer<int> DmgValueProcessor;
    // A hit passes when folding true through it still gives true.
    Processer<bool> ShieldProcessor;
    // Raised after every change of health through the health setter.
    HealthNotice HpChangeAction;
    // Seconds of the hit flash.
    float FlickerTime = 0.1f;
    Feedback DeathFeedback;
    // The buff host on the same object, found at start; may be absent.
    Ref<CharacterBuff> characterBuff;
    // Raised for every damage value taken, before health falls.
    HealthNotice OnHit;
    // The hit being received; empty outside a hit.
    Ref<DMG> currentDmg;
    bool IsDied = false;

    // IDamagable: read gives CurrentHealth, write runs the health setter.
    int health() const final { return CurrentHealth; }
    void health(int value) final;
    void OnReceiveDmgObj(DMG& dmg) final;

    // CurrentHealth / MaxHealth (0 while MaxHealth is 0).
    float HealthPercentage() const;

    // The shield chain's verdict on the current hit.
    bool ValidateDmg() const;
    // Starts the hit's status effect on the buff host, when both exist.
    void OnReceiveDmgBuff(const BuffObj* buff);
    // A damage value through the damage-taken chain (floored at 0), life steal,
    // the hit notice, then SubHealth. Also the burn ticks' entry.
    void OnReceiveDmgValue(int value);
    // Shows the number, subtracts, dies at 0 or below.
    void SubHealth(int value);
    void AddHealth(int value);
    // Recomputes the maximum through MaxHpProcessor; current health moves by
    // the same difference, without clamp or notice.
    void ResetMaxHp();
    // The table value for this character.
    int GetDefaultMaxHealth() const;
    void Die();

    virtual void Init() {}
    // Stops the running flash and starts a new one.
    virtual void OnReceiveDmgFeedback(DMG& dmg);
    virtual void OnHpChanged() {}
    // Calls every CharacterDeath hook of the object, in component order.
    virtual void OnDie();
    // The hit flash: "_OnHit" at 1 on the first renderer for FlickerTime seconds.
    virtual Routine OnHitFeedbackIE(Ref<DMG> dmg);

    template <class V>
    void Fields(V& v)
    {
        v("FlickerTime", FlickerTime, AtLeast(0));
        v("DeathFeedback", DeathFeedback);
    }

protected:
    // Table maximum, buff host, full health, then Init.
    void Start() override;
};

} // namespace game
