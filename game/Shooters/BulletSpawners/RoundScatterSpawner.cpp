#include "game/Shooters/BulletSpawners/RoundScatterSpawner.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, RoundScatterSpawner, "RoundScatterSpawner");

namespace {

// Drawn after the place, so a seed's scatter is the same with or without the turn.
void TurnToRandomWholeDegree(GameObject& bullet)
{
    const int k = Random::Range(0, 360);
    bullet.transform().SetRotation(BulletUtils::GetBulletRot(static_cast<float>(k)));
}

} // namespace

RoundScatterSpawner::RoundScatterSpawner() : SquareScatterSpawner(&TurnToRandomWholeDegree) {}

} // namespace game
