#pragma once

// Every fighter (the player and each enemy) carries one Character: its row in
// the maximum-health table and the side it fights on. Damage carriers compare
// the team with their target team; enemy queries keep only Enemy characters.

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class Character : public Behaviour {
    ENGINE_COMPONENT(Character)
public:
    enum class CharacterTeam { Player = 0, Enemy = 1 };
    friend ENGINE_ENUM_NAMES(CharacterTeam, Player, Enemy)

    // Row ID - 1 of the maximum-health table.
    int ID = 0;
    CharacterTeam Team = CharacterTeam::Player;
    // The visual child the movers turn toward the moving direction.
    Ref<GameObject> CharacterModel;

    template <class V>
    void Fields(V& v)
    {
        v("ID", ID);
        v("Team", Team);
        v("CharacterModel", CharacterModel);
    }
};

// The character kind of the player's template; it adds no behaviour.
class Character_Player : public Character {
    ENGINE_COMPONENT(Character_Player)
public:
    template <class V>
    void Fields(V& v)
    {
        Character::Fields(v);
    }
};

} // namespace game
