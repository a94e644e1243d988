/*
 * Registers RoundSpawner as a BulletSpawner kind; its behaviour is all inherited.
 */
#include "game/Shooters/BulletSpawners/RoundSpawner.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, RoundSpawner, "RoundSpawner");

} // namespace game
