/*
 * Tests points against four limits: x equal to MaxX is already outside.
 */
#include "game/Managers/LevelBound.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(LevelBound);

bool LevelBound::InLevelBound(Vector3 Pos) const
{
    return MinX < Pos.x && Pos.x < MaxX && MinY < Pos.y && Pos.y < MaxY;
}

} // namespace game
