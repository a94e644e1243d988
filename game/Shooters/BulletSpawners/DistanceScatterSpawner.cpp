/*
 * Registers the scatter kind under its name for pattern data.
 */
#include "game/Shooters/BulletSpawners/DistanceScatterSpawner.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, DistanceScatterSpawner, "DistanceScatterSpawner");

} // namespace game
