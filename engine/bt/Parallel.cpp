/*
 * Ticks each unanswered child once per update and stores its answer by index, so OnStart must size
 * the list before OnUpdate reads it.
 */
#include "engine/bt/Parallel.h"

namespace engine::bt {

REGISTER_BT_NODE(Parallel, "Parallel");

void Parallel::OnStart()
{
    Composite::OnStart();
    answers_.assign(children.size(), TaskStatus::Running);
}

TaskStatus Parallel::OnUpdate()
{
    bool running = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A child that has succeeded keeps that answer and isn't ticked again.
        if (answers_[i] != TaskStatus::Running) continue;
        answers_[i] = children[i]->Tick();
        if (answers_[i] == TaskStatus::Failure) return TaskStatus::Failure; // OnEnd aborts the rest
        running = running || answers_[i] == TaskStatus::Running;
    }
    return running ? TaskStatus::Running : TaskStatus::Success;
}

} // namespace engine::bt
