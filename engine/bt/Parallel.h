#pragma once

// Runs all its children in the same frames: each is ticked until it answers;
// the parallel fails as soon as one fails (aborting those still running) and
// succeeds once all have succeeded (at once when empty).

#include <vector>

#include "engine/bt/Composite.h"

namespace engine::bt {

class Parallel final : public Composite {
    ENGINE_BT_NODE(Parallel)
    Parallel() = default;
    Parallel(const Parallel& other) : Composite(other) {}

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<TaskStatus> answers_;
};

} // namespace engine::bt
