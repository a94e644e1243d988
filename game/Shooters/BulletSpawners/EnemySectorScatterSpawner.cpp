/*
 * Registers the player-aimed scatter under its name for pattern data.
 */
#include "game/Shooters/BulletSpawners/EnemySectorScatterSpawner.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, EnemySectorScatterSpawner, "EnemySectorScatterSpawner");

} // namespace game
