#pragma once

// A marker a designer may place on a template: it has no settings and does nothing.

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class SimpleMovement final : public Behaviour {
    ENGINE_COMPONENT(SimpleMovement)
public:
    SimpleMovement() = default;
};

} // namespace game
