/*
 * Moves current_ on only past a success: with answers Success then Running, it stops at index 1
 * and the next update resumes there.
 */
#include "engine/bt/Sequence.h"

namespace engine::bt {

REGISTER_BT_NODE(Sequence, "Sequence");

TaskStatus Sequence::OnUpdate()
{
    if (ConditionChanged(TaskStatus::Failure)) return TaskStatus::Failure;
    for (; current_ < children.size(); ++current_) {
        const TaskStatus status = children[current_]->Tick();
        if (status != TaskStatus::Success) return status;
    }
    return TaskStatus::Success;
}

} // namespace engine::bt
