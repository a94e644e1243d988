/*
 * Takes a fighter from an incoming hit through to death and the hit flash. Damage and healing go
 * through the health setter, which caps at the maximum and raises the notice; Start and ResetMaxHp
 * write CurrentHealth directly and raise none. OnReceiveDmgObj holds the hit in currentDmg while
 * it is processed, and OnReceiveDmgValue reads the life-steal rate from there, so a damage value
 * that arrives outside a hit steals nothing.
 */
#include "game/Characters/CharacterHealth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/math/Saturating.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "game/Buffs/BuffObj.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterBuff.h"
#include "game/Characters/CharacterDeath.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIManager.h"
#include "game/Utils/ReadFile.h"

namespace game {

REGISTER_COMPONENT(CharacterHealth);

namespace {

// trunc(rate x taken) in single precision; a product out of the int range
// (or not a number) heals nothing rather than wrapping.
int LifeStealOf(float rate, int taken)
{
    // Truncation drops the fraction: a rate of 0.15 on 25 taken gives 3.75 and heals 3.
    const float product = std::trunc(rate * static_cast<float>(taken));
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    // Tested before the cast, because converting a float outside the int range is undefined
    // behaviour.
    if (!std::isfinite(product) || std::fabs(product) > kLimit) return 0;
    return static_cast<int>(product);
}

} // namespace

CharacterHealth::CharacterHealth(const CharacterHealth& other)
    : Behaviour(other)
    , MaxHealth(other.MaxHealth)
    , CurrentHealth(other.CurrentHealth)
    , FlickerTime(other.FlickerTime)
    , DeathFeedback(other.DeathFeedback)
{
}

void CharacterHealth::Start()
{
    MaxHealth = GetDefaultMaxHealth();
    characterBuff = GetComponent<CharacterBuff>();
    CurrentHealth = MaxHealth;
    Init();
}

int CharacterHealth::GetDefaultMaxHealth() const
{
    const Character* const character = GetComponent<Character>();
    if (character == nullptr) {
        Log::Error("{} on \"{}\": no Character on the object; keeping MaxHealth {}", TypeName(), gameObject().name,
                   MaxHealth);
        return MaxHealth;
    }
    // IDs count from 1, so ID 1 reads row 0.
    return ReadFile::ReadCSVInt(kMaxHealthTable, character->ID - 1, 2);
}

void CharacterHealth::health(int value)
{
    if (value == CurrentHealth) return;
    // Only the top is capped: with MaxHealth 50, a value of 60 is stored as 50, while -5 stays -5.
    CurrentHealth = std::min(value, MaxHealth);
    HpChangeAction.Invoke();
    OnHpChanged();
}

float CharacterHealth::HealthPercentage() const
{
    if (MaxHealth == 0) return 0.0f;
    return static_cast<float>(CurrentHealth) / static_cast<float>(MaxHealth);
}

bool CharacterHealth::ValidateDmg() const { return ShieldProcessor.ProcessData(true); }

void CharacterHealth::OnReceiveDmgObj(DMG& dmg)
{
    currentDmg = &dmg;
    if (!ValidateDmg()) {
        // Absorbed whole: nothing of this hit stays behind.
        currentDmg.Reset();
        return;
    }
    OnReceiveDmgBuff(dmg.buff.Get());
    OnReceiveDmgValue(dmg.DmgValue);
    OnReceiveDmgFeedback(dmg);
    currentDmg.Reset();
}

void CharacterHealth::OnReceiveDmgBuff(const BuffObj* buff)
{
    CharacterBuff* const host = characterBuff.Get();
    if (host == nullptr || buff == nullptr) return;
    host->AddBuff(*buff);
}

void CharacterHealth::OnReceiveDmgValue(int value)
{
    // Defence only ever lessens a hit; it never heals.
    const int taken = std::max(0, DmgValueProcessor.ProcessData(value));
    const DMG* const hit = currentDmg.Get();
    const float rate = hit != nullptr ? hit->HitRecoverRate : 0.0f;
    if (LevelManager* const level = LevelManager::Instance(); level != nullptr && level->PlayerExist()) {
        if (CharacterHealth* const player = level->CurrentPlayer->GetComponent<CharacterHealth>()) {
            // With nothing to steal the value equals the player's current health, and the setter
            // returns without raising a notice.
            player->health(SaturatingAdd(player->CurrentHealth, LifeStealOf(rate, taken)));
        }
    }
    // Listeners run before this damage is subtracted, so they still read the health from before
    // the loss.
    OnHit.Invoke();
    SubHealth(taken);
}

void CharacterHealth::SubHealth(int value)
{
    if (UIManager* const ui = UIManager::Instance()) ui->CreateDamageUI(&gameObject(), static_cast<float>(value));
    health(SaturatingSub(CurrentHealth, value));
    if (CurrentHealth <= 0) Die();
}

void CharacterHealth::AddHealth(int value) { health(SaturatingAdd(CurrentHealth, value)); }

void CharacterHealth::ResetMaxHp()
{
    const int old = MaxHealth;
    MaxHealth = MaxHpProcessor.ProcessData(GetDefaultMaxHealth());
    // Moves by the change in the maximum: 30 of 50 becomes 50 of 70 when the maximum rises by 20,
    // and 30 of 50 again when it falls back.
    CurrentHealth = SaturatingAdd(CurrentHealth, SaturatingSub(MaxHealth, old));
}

void CharacterHealth::Die()
{
    if (IsDied) return;
    // Marked before anything else, because the object lives on until the end of the frame: another
    // hit in that time, or a hook that damages this character, reaches Die again and must not
    // repeat the death.
    IsDied = true;
    Destroy(&gameObject());
    DeathFeedback.PlayFeedback(transform().Position());
    OnDie();
}

void CharacterHealth::OnDie()
{
    for (CharacterDeath* const hook : GetComponents<CharacterDeath>()) hook->OnDeath();
}

void CharacterHealth::OnReceiveDmgFeedback(DMG& dmg)
{
    // An older flash left running would set the material back to 0 in the middle of the new one.
    // The call is not limited to the flash: other routines started on this component end here too.
    StopAllRoutines();
    StartRoutine(OnHitFeedbackIE(Ref<DMG>(&dmg)));
}

Routine CharacterHealth::OnHitFeedbackIE(Ref<DMG> /*dmg*/)
{
    if (Renderer* const renderer = GetComponentInChildren<Renderer>()) {
        renderer->material().SetFloat(Material::kOnHit, 1.0f);
    } else {
        Log::Error("{} on \"{}\": no renderer on the object or its children to flash", TypeName(), gameObject().name);
    }
    co_await WaitForSeconds{FlickerTime};
    // Looked up again after the wait, since the renderer may have gone in the meantime.
    if (Renderer* const renderer = GetComponentInChildren<Renderer>()) renderer->material().SetFloat(Material::kOnHit, 0.0f);
}

} // namespace game
