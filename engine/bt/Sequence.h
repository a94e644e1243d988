#pragma once

// Runs its children in order while they succeed: fails with the first child
// that fails, succeeds when the last one has succeeded (at once when empty),
// runs while a child runs.

#include "engine/bt/Composite.h"

namespace engine::bt {

class Sequence final : public Composite {
    ENGINE_BT_NODE(Sequence)
    Sequence() = default;
    Sequence(const Sequence&) = default;

protected:
    TaskStatus OnUpdate() override;
};

} // namespace engine::bt
