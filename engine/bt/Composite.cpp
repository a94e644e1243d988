/*
 * Gives nodes with children their shared behaviour: deep copying, passing on physics steps,
 * aborting children and re-checking earlier conditions.
 */
#include "engine/bt/Composite.h"

namespace engine::bt {

Composite::Composite(const Composite& other) : Node(other), Reevaluate(other.Reevaluate)
{
    children.reserve(other.children.size());
    for (const std::shared_ptr<Node>& child : other.children) children.push_back(child ? child->Clone() : nullptr);
}

void Composite::FixedTick()
{
    if (!IsRunning()) return;
    for (const std::shared_ptr<Node>& child : children) {
        if (child && child->IsRunning()) child->FixedTick();
    }
}

void Composite::OnEnd()
{
    for (const std::shared_ptr<Node>& child : children) {
        // Abort returns at once on a child that is not running, so all children can be called
        // without tracking which one is active.
        if (child) child->Abort();
    }
}

bool Composite::ConditionChanged(TaskStatus abortOn)
{
    if (!Reevaluate) return false;
    // Only conditions before current_ are ticked again. With current_ at 2, if condition 0 answers
    // abortOn, child 2 is aborted, current_ becomes 0 and the result is true.
    for (std::size_t i = 0; i < current_ && i < children.size(); ++i) {
        Node* const child = children[i].get();
        if (dynamic_cast<Conditional*>(child) == nullptr) continue;
        if (child->Tick() != abortOn) continue;
        if (current_ < children.size() && children[current_]) children[current_]->Abort();
        current_ = i;
        return true;
    }
    return false;
}

bool Composite::NoMissingChild(const std::vector<std::shared_ptr<Node>>& list)
{
    for (const std::shared_ptr<Node>& child : list) {
        if (!child) return false;
    }
    return true;
}

} // namespace engine::bt
