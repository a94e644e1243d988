/*
 * Runs a node's life cycle and prepares it for its object. Setup stores the owner, then walks the
 * fields with a SetupWalker that binds them and sets up the children. Tick, FixedTick and Abort
 * share running_, which pairs each OnStart with one OnEnd.
 */
#include "engine/bt/Node.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace engine::bt {
namespace {

// Binds shared fields to the blackboard and sets up the children.
class SetupWalker final : public FieldWalker {
public:
    SetupWalker(GameObject& owner, const Blackboard& variables, const Node& node)
        : owner_(owner), variables_(variables), node_(node)
    {
    }

    void OnShared(std::string_view name, SharedField& field) override
    {
        if (!field.IsShared()) {
            field.ResolveLiteral(owner_);
            return;
        }
        Variable* const variable = variables_.Find(field.VariableName());
        // The null test must come first, as Bind takes a reference. Either failure is logged and
        // set-up carries on.
        if (variable == nullptr || !field.Bind(*variable)) {
            Log::Error("behaviour tree on \"{}\": task \"{}\" field {} names {} variable \"{}\"; it keeps its literal",
                       owner_.name, node_.name, name, variable == nullptr ? "the missing" : "a wrong kind of",
                       field.VariableName());
        }
    }

    void OnChildren(std::string_view, std::vector<std::shared_ptr<Node>>& children) override
    {
        for (const std::shared_ptr<Node>& child : children) {
            if (child) child->Setup(owner_, variables_);
        }
    }

private:
    GameObject& owner_;
    const Blackboard& variables_;
    const Node& node_;
};

} // namespace

GameObject& Node::gameObject() const
{
    GameObject* const owner = owner_.Get();
    if (owner == nullptr) throw std::logic_error("behaviour-tree task \"" + name + "\" is not set up on an object");
    return *owner;
}

void Node::Setup(GameObject& owner, const Blackboard& variables)
{
    owner_ = &owner;
    SetupWalker walker(owner, variables, *this);
    // The walk sets up the children in full before this node's OnAwake, so OnAwake can rely on
    // bound fields and ready children.
    Walk(walker);
    OnAwake();
}

TaskStatus Node::Tick()
{
    if (!running_) {
        running_ = true;
        OnStart();
    }
    const TaskStatus status = OnUpdate();
    last_ = status;
    // running_ is tested again because OnUpdate may have led to an Abort of this node, which has
    // already called OnEnd.
    if (status != TaskStatus::Running && running_) {
        running_ = false;
        OnEnd();
    }
    return status;
}

void Node::FixedTick()
{
    if (running_) OnFixedUpdate();
}

void Node::Abort()
{
    if (!running_) return;
    // Cleared before OnEnd so that a further Abort reached from there returns at once instead of
    // ending the node twice.
    running_ = false;
    last_ = TaskStatus::Inactive;
    OnEnd();
}

} // namespace engine::bt
