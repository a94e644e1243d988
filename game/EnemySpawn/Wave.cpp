/*
 * A clip list passes when each reference resolves, and so does an empty one.
 */
#include "game/EnemySpawn/Wave.h"

#include <algorithm>

namespace game {

bool Wave::NoEmptyEntry(const std::vector<AssetRef<WaveClip>>& clips)
{
    return std::all_of(clips.begin(), clips.end(), [](const AssetRef<WaveClip>& clip) { return clip.Get() != nullptr; });
}

} // namespace game
