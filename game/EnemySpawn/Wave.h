#pragma once

// One wave of a level: its spawn clips, all run at once on the same 20-second
// wave clock, and what the level does after it (an elite wave holds until the
// player has finished equipping and the pickups are collected; an elite wave
// may also switch the stage).
//
//     { "WaveClips": [ "waves/clips/bats_ring.json", { "type": "WaveClip_CenterSpawn", ... } ],
//       "IsElite": true, "GotoNextScene": true, "SceneIndex": 1 }

#include <string>
#include <vector>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/EnemySpawn/WaveClip.h"

namespace game {

class Wave {
public:
    // Length in seconds of the wave clock on which the clips' windows are measured.
    static constexpr float WaveTime = 20.0f;

    std::string name;
    std::vector<AssetRef<WaveClip>> WaveClips;
    // On an elite wave, switch the stage after the wave.
    bool GotoNextScene = false;
    bool IsElite = false;
    // The stage entry to switch to.
    int SceneIndex = 0;

    template <class V>
    void Fields(V& v)
    {
        v("WaveClips", WaveClips, Rule(&NoEmptyEntry, "every entry must name a clip (no null)"));
        v("GotoNextScene", GotoNextScene);
        v("IsElite", IsElite);
        v("SceneIndex", SceneIndex, AtLeast(0));
        v.Check("WaveClips", static_cast<double>(EnemyCount(WaveClips)) <= Ranges::kMaxEnemiesPerWave,
                "the wave's clips make more than 10000 enemies");
    }

private:
    static bool NoEmptyEntry(const std::vector<AssetRef<WaveClip>>& clips);
    // Enemies every clip of the list makes, together (clips that failed to load count 0).
    static long long EnemyCount(const std::vector<AssetRef<WaveClip>>& clips);
};

} // namespace game
