/*
 * A wave list passes when each reference resolves; an empty list passes too.
 */
#include "game/EnemySpawn/LevelWaves.h"

#include <algorithm>

namespace game {

bool LevelWaves::NoEmptyEntry(const std::vector<AssetRef<Wave>>& list)
{
    return std::all_of(list.begin(), list.end(), [](const AssetRef<Wave>& wave) { return wave.Get() != nullptr; });
}

} // namespace game
