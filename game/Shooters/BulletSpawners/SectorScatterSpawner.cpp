/*
 * Registers SectorScatterSpawner as a BulletSpawner kind; its header fixes its settings.
 */
#include "game/Shooters/BulletSpawners/SectorScatterSpawner.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, SectorScatterSpawner, "SectorScatterSpawner");

} // namespace game
