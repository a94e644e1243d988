#pragma once

// Takes the colour a shooter's colour chain gives and puts it on whatever
// shows a bullet: its model, its trail, its particles. Callers use the first
// component of the object that implements it.

#include "engine/math/Color.h"
#include "game/Common.h"

namespace game {

class IColorSetter {
public:
    virtual ~IColorSetter() = default;
    virtual void SetColor(Color color) = 0;
};

} // namespace game
