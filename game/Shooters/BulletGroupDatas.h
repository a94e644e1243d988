#pragma once

// The bullets of one ring burst, in the order they were made, shared by every
// bullet of that burst. Entries are never removed: a destroyed bullet reads as
// an empty Ref, and whoever reads the list treats it as absent.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

struct BulletGroupDatas {
    std::vector<Ref<GameObject>> bullets;
};

} // namespace game
