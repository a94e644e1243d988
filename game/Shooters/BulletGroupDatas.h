#pragma once

// The bullets of one ring burst, in the order they were made, shared by every
// bullet of that burst. Entries are never removed: a destroyed bullet reads as
// an empty Ref, and whoever reads the list treats it as absent.

#include <vector>

#include "engine/core/BlockAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

struct BulletGroupDatas {
    // One group a ring: pooled.
    std::vector<Ref<GameObject>, BlockAllocator<Ref<GameObject>>> bullets;
};

} // namespace game
