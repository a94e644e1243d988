#pragma once

// A modifier bound into a chain: adjusts a bullet's damage at assembly.

#include "game/Common.h"

namespace game {

class IProcessDmgValue {
public:
    virtual ~IProcessDmgValue() = default;

    virtual int ProcessDmgValue(int DmgValue) = 0;
};

} // namespace game
