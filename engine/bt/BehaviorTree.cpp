/*
 * Builds a private instance of a tree asset for one object and drives it from the component's
 * callbacks. Build fills the blackboard and clones the asset's root. Update ticks that root and
 * FixedUpdate passes physics steps to it; both do nothing before a root exists or once stopped_ is
 * set.
 */
#include "engine/bt/BehaviorTree.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"

namespace engine::bt {

REGISTER_COMPONENT_AS(BehaviorTree, "BehaviorTree");

BehaviorTree::BehaviorTree(const BehaviorTree& other)
    : Behaviour(other), Tree(other.Tree), RestartWhenComplete(other.RestartWhenComplete)
{
    // Each variable is cloned so the two components share none. The root, blackboard, status and
    // tick count are not copied and start at their defaults.
    Variables.reserve(other.Variables.size());
    for (const std::shared_ptr<Variable>& variable : other.Variables) {
        if (variable) Variables.push_back(variable->Clone());
    }
}

void BehaviorTree::CheckOverrides(ReadContext& context) const
{
    const BehaviorTreeAsset* const tree = Tree.Get();
    if (tree == nullptr) return;
    const std::string base = context.Pointer() + "/Variables/";
    for (std::size_t i = 0; i < Variables.size(); ++i) {
        if (!Variables[i]) continue;
        const Variable* const declared = tree->FindVariable(Variables[i]->name);
        if (declared == nullptr) {
            context.ErrorAt(base + std::to_string(i) + "/name",
                            "the tree declares no variable \"" + Variables[i]->name + "\"");
        } else if (declared->KindName() != Variables[i]->KindName()) {
            context.ErrorAt(base + std::to_string(i) + "/type",
                            "the tree's variable \"" + Variables[i]->name + "\" is a " +
                                std::string(declared->KindName()) + ", not a " + std::string(Variables[i]->KindName()));
        }
    }
}

bool BehaviorTree::Build()
{
    if (root_) return true;
    const BehaviorTreeAsset* const tree = Tree.Get();
    if (tree == nullptr || !tree->Root) {
        Log::Error("BehaviorTree on \"{}\": no tree to run", gameObject().name);
        stopped_ = true;
        return false;
    }
    // The tree's own values go in first so that the component's entries replace them by name:
    // DashLength 8 in the file and 10 on the component ends as 10.
    for (const std::shared_ptr<Variable>& variable : tree->Variables) {
        if (variable) blackboard_.Set(*variable);
    }
    for (const std::shared_ptr<Variable>& variable : Variables) {
        if (variable) blackboard_.Set(*variable);
    }
    for (const std::shared_ptr<Variable>& variable : blackboard_.All()) variable->Resolve(gameObject());
    // Running flags and bindings live in the nodes, so the asset's root is cloned, never run
    // itself. Setup comes last because it binds fields to the blackboard filled above.
    root_ = tree->Root->Clone();
    root_->Setup(gameObject(), blackboard_);
    return true;
}

void BehaviorTree::Start()
{
    Build();
}

void BehaviorTree::Update()
{
    if (stopped_ || !root_) return;
    status_ = root_->Tick();
    ++ticks_;
    // A restart needs no reset here: a finished root has cleared its running flag, so its next
    // Tick calls OnStart again.
    if (status_ != TaskStatus::Running && !RestartWhenComplete) stopped_ = true;
}

void BehaviorTree::FixedUpdate()
{
    if (!stopped_ && root_) root_->FixedTick();
}

void BehaviorTree::OnDisable()
{
    if (root_) root_->Abort();
}

void BehaviorTree::OnDestroy()
{
    if (root_) root_->Abort();
}

} // namespace engine::bt
