#pragma once

// How a ring pattern tells a bullet its place in the ring and the ring itself.
// Every assembled bullet has one (its movement controller); a bullet no ring
// pattern made keeps index 0 and no group.

#include <memory>

#include "game/Common.h"
#include "game/Shooters/BulletGroupDatas.h"

namespace game {

class IBulletGroup {
public:
    virtual ~IBulletGroup() = default;
    virtual void SetIndex(int index) = 0;
    virtual void SetBulletGroup(std::shared_ptr<BulletGroupDatas> group) = 0;
};

} // namespace game
