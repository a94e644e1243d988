/*
 * Moves current_ on only past a failure, so a child that returns Running is ticked again by the
 * next update.
 */
#include "engine/bt/Selector.h"

namespace engine::bt {

REGISTER_BT_NODE(Selector, "Selector");

TaskStatus Selector::OnUpdate()
{
    // Checked first: when it holds, no child is ticked.
    if (ConditionChanged(TaskStatus::Success)) return TaskStatus::Success;
    for (; current_ < children.size(); ++current_) {
        const TaskStatus status = children[current_]->Tick();
        if (status != TaskStatus::Failure) return status;
    }
    return TaskStatus::Failure;
}

} // namespace engine::bt
