/*
 * Start hooks the bonus functions into the processor chains of the mover and health on the same
 * object, and each join stores a function that undoes it. OnDestroy runs those and drops the
 * health callback.
 */
#include "game/Characters/PlayerAttributes.h"

#include "engine/assets/ComponentRegistry.h"

#include "game/Characters/CharacterMover.h"
#include "game/Characters/CharacterHealth.h"

namespace game {

REGISTER_COMPONENT(PlayerAttributes);

PlayerAttributes::PlayerAttributes(const PlayerAttributes& other)
    : Behaviour(other)
    , Dmg(other.Dmg.Value())
    , Def(other.Def)
    , MaxHpUp(other.MaxHpUp)
    , Speed(other.Speed)
{
}

void PlayerAttributes::maxHpUp(int value)
{
    MaxHpUp = value;
    ResetMaxHealth();
}

void PlayerAttributes::ResetMaxHealth()
{
    // Empty until Start has joined a health component; before that, maxHpUp only stores the value.
    if (resetMaxHp_) resetMaxHp_();
}

void PlayerAttributes::OnDestroy()
{
    for (const std::function<void()>& leave : leave_) leave();
    leave_.clear();
    resetMaxHp_ = {};
}

void PlayerAttributes::Start()
{
    JoinSpeedChain(GetComponent<CharacterMover>());
    JoinHealthChains(GetComponent<CharacterHealth>());
}

} // namespace game
