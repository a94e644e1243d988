/*
 * Registers SurroundSpawner as a BulletSpawner kind; its behaviour is all inherited.
 */
#include "game/Shooters/BulletSpawners/SurroundSpawner.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, SurroundSpawner, "SurroundSpawner");

} // namespace game
