#pragma once

// A designer asset that names an occasion and carries nothing else. The player's
// experience (UpgradeEvent) and health (GameEndEvent) hold one; nothing reads them,
// the files only have to load:
//     assets/events/PlayerUpgrade.json: { "name": "PlayerUpgrade" }

#include <string>

#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

class EventObj {
public:
    std::string name;

    template <class V>
    void Fields(V&)
    {
    }
};

} // namespace game
