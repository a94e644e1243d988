#pragma once

// The same ring as RoundSpawner, group and places included, under its own name
// in the designers' files (RingGroupSpawner).

#include "game/Shooters/BulletSpawners/RingGroupSpawner.h"

namespace game {

class SurroundSpawner final : public RingGroupSpawner {};

} // namespace game
