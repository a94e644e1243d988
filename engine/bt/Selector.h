#pragma once

// Tries its children in order until one succeeds: succeeds with the first
// child that succeeds, fails when the last one has failed (at once when
// empty), runs while a child runs.

#include "engine/bt/Composite.h"

namespace engine::bt {

class Selector final : public Composite {
    ENGINE_BT_NODE(Selector)
    Selector() = default;
    Selector(const Selector&) = default;

protected:
    TaskStatus OnUpdate() override;
};

} // namespace engine::bt
