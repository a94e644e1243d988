#pragma once

// A hook run on each freshly assembled bullet, before its pattern places it.

#include "game/Common.h"

namespace engine {
class GameObject;
}

namespace game {

class IProcessBullet {
public:
    virtual ~IProcessBullet() = default;

    virtual void ProcessBullet(GameObject& Obj) = 0;
};

} // namespace game
