#pragma once

// The level's cast made in code for tests: characters of a team standing at a
// place, the current player, and enemies the level's registry knows about.

#include <string>

#include "engine/core/Core.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"

namespace game::level_kit {

inline Character* MakeCharacter(std::string name, Vector3 position, Character::CharacterTeam team)
{
    GameObject* const go = GameObject::Create(std::move(name));
    go->transform().SetPosition(position);
    Character* const character = go->AddComponent<Character>();
    character->Team = team;
    return character;
}

// A player-team character made the level's current player.
inline Character* SetPlayer(LevelManager& level, Vector3 position)
{
    Character* const player = MakeCharacter("Player", position, Character::CharacterTeam::Player);
    level.CurrentPlayer = player;
    return player;
}

// An enemy-team character registered with the level.
inline Character* AddEnemy(LevelManager& level, Vector3 position, std::string name = "Enemy")
{
    Character* const enemy = MakeCharacter(std::move(name), position, Character::CharacterTeam::Enemy);
    level.RegisterEnemy(enemy);
    return enemy;
}

} // namespace game::level_kit
