#include "game/Characters/PlayerAttributes.h"

#include "engine/assets/ComponentRegistry.h"

// The mover and the health component have their own files; a build without
// one of them leaves that part of the bonuses unapplied.
#if __has_include("game/Characters/CharacterMover.h")
#include "game/Characters/CharacterMover.h"
#define GAME_PLAYER_ATTRIBUTES_MOVER 1
#else
#define GAME_PLAYER_ATTRIBUTES_MOVER 0
#endif
#if __has_include("game/Characters/CharacterHealth.h")
#include "game/Characters/CharacterHealth.h"
#define GAME_PLAYER_ATTRIBUTES_HEALTH 1
#else
#define GAME_PLAYER_ATTRIBUTES_HEALTH 0
#endif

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
    if (resetMaxHp_) resetMaxHp_();
}

void PlayerAttributes::Start()
{
#if GAME_PLAYER_ATTRIBUTES_MOVER
    JoinSpeedChain(GetComponent<CharacterMover>());
#endif
#if GAME_PLAYER_ATTRIBUTES_HEALTH
    JoinHealthChains(GetComponent<CharacterHealth>());
#endif
}

} // namespace game
