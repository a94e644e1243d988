#pragma once

// Scatters the bullets over a square about the spawn point of the burst's start
// (SquareScatterSpawner), each heading in a random whole-degree direction.

#include "game/Shooters/BulletSpawners/SquareScatterSpawner.h"

namespace game {

class RoundScatterSpawner final : public SquareScatterSpawner {
public:
    RoundScatterSpawner();
};

} // namespace game
