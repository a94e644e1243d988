#pragma once

// The waves of a level, played in list order:
//     { "waves": [ "waves/wave_01.json", "waves/wave_02.json" ] }

#include <string>
#include <vector>

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/EnemySpawn/Wave.h"

namespace game {

class LevelWaves {
public:
    std::string name;
    std::vector<AssetRef<Wave>> waves;

    template <class V>
    void Fields(V& v)
    {
        v("waves", waves, Rule(&NoEmptyEntry, "every entry must name a wave (no null)"));
    }

private:
    static bool NoEmptyEntry(const std::vector<AssetRef<Wave>>& list);
};

} // namespace game
