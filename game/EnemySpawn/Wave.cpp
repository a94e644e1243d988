/*
 * Backs the load checks of a wave: no null clip, and an enemy total for the cap.
 */
#include "game/EnemySpawn/Wave.h"

#include <algorithm>

namespace game {

bool Wave::NoEmptyEntry(const std::vector<AssetRef<WaveClip>>& clips)
{
    // An empty list passes, so a wave may have no clips.
    return std::all_of(clips.begin(), clips.end(), [](const AssetRef<WaveClip>& clip) { return clip.Get() != nullptr; });
}

long long Wave::EnemyCount(const std::vector<AssetRef<WaveClip>>& clips)
{
    long long total = 0;
    for (const AssetRef<WaveClip>& clip : clips) {
        if (const WaveClip* const loaded = clip.Get()) total += std::max(0LL, loaded->EnemyCount());
    }
    return total;
}

} // namespace game
