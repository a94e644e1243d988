#pragma once

// A ring of bullets heading outward, recorded as one ring group (RingGroupSpawner).

#include "game/Shooters/BulletSpawners/RingGroupSpawner.h"

namespace game {

class RoundSpawner final : public RingGroupSpawner {};

} // namespace game
