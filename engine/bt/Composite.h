#pragma once

// A node over children, run in list order. Composites remember where they are:
// a child that answered Running is ticked again next frame, the children
// before it are not run again in the same pass.
//
// "Reevaluate": true makes the composite re-check, every tick, the conditions
// among its children before the running one: in a sequence a condition that
// now fails aborts the running child and fails the sequence; in a selector one
// that now succeeds aborts the running child and the selector succeeds.
//
//     { "type": "Sequence", "Reevaluate": false, "children": [ ...nodes ] }

#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/bt/Node.h"

namespace engine::bt {

class Composite : public Node {
public:
    std::vector<std::shared_ptr<Node>> children;
    bool Reevaluate = false;

    void FixedTick() override;

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("children", children, Required, Rule(&NoMissingChild, "every entry must be a node (no null)"));
        v("Reevaluate", Reevaluate);
    }

protected:
    Composite() = default;
    // Children are copied too: each tree instance owns its nodes.
    Composite(const Composite& other);

    void OnStart() override { current_ = 0; }
    // Aborts the children still running.
    void OnEnd() override;
    // The index of the child to tick; children.size() once all have answered.
    std::size_t current_ = 0;

    // Re-checks the conditions before the running child (when Reevaluate):
    // the first that answers `abortOn` aborts the running child; true then.
    bool ConditionChanged(TaskStatus abortOn);

private:
    static bool NoMissingChild(const std::vector<std::shared_ptr<Node>>& list);
};

} // namespace engine::bt
