#pragma once

// Scatters the bullets over a square about the spawn point of the burst's start
// (SquareScatterSpawner), leaving each turned as it was made.

#include "game/Shooters/BulletSpawners/SquareScatterSpawner.h"

namespace game {

class DistanceScatterSpawner final : public SquareScatterSpawner {
public:
    DistanceScatterSpawner() : SquareScatterSpawner(nullptr) {}
};

} // namespace game
