#pragma once

// Runs a behaviour tree on its object. At the first frame the component
// copies the tree file's nodes and variables for this object (the component's
// own "Variables" replace the file's values by name), binds the shared fields
// and runs every node's set-up. Then, in the frame order:
//   - each physics step, the running tasks get their physics-step call;
//   - each frame, the root is ticked once; a root that answered success or
//     failure starts again on the next frame's tick unless
//     RestartWhenComplete is off, when the tree stops there.
// Disabling the component (or its object) ends the running tasks; enabling it
// again starts the tree from its root.
//
// In a template:
//   { "type": "BehaviorTree", "Tree": "trees/knight.json",
//     "Variables": [ { "type": "Float", "name": "DashLength", "value": 10 } ] }
// An entry of "Variables" the tree does not declare, or of another kind, is
// refused at load.

#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/bt/BehaviorTreeAsset.h"
#include "engine/bt/Node.h"
#include "engine/core/Behaviour.h"

namespace engine::bt {

class BehaviorTree final : public Behaviour {
    ENGINE_COMPONENT(BehaviorTree)
    BehaviorTree() = default;
    // A copy builds its own tree instance at its first frame.
    BehaviorTree(const BehaviorTree& other);
    BehaviorTree& operator=(const BehaviorTree&) = delete;

    AssetRef<BehaviorTreeAsset> Tree;
    std::vector<std::shared_ptr<Variable>> Variables;
    bool RestartWhenComplete = true;

    // Builds the instance now if it is not built yet (tests and code that
    // need the tasks before the first frame); false when there is no tree.
    bool Build();
    // The running copy's root; null before it is built.
    Node* Root() const { return root_.get(); }
    const bt::Blackboard& Board() const { return blackboard_; }
    // The answer of the root's last tick.
    TaskStatus Status() const { return status_; }
    // Ticks since the tree was built.
    int TickCount() const { return ticks_; }

    template <class V>
    void Fields(V& v)
    {
        v("Tree", Tree, Required);
        v("Variables", Variables);
        v("RestartWhenComplete", RestartWhenComplete);
        if constexpr (std::is_same_v<V, JsonReader>) CheckOverrides(v.Context());
    }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckOverrides(ReadContext& context) const;

    std::shared_ptr<Node> root_;
    bt::Blackboard blackboard_;
    TaskStatus status_ = TaskStatus::Inactive;
    bool stopped_ = false;
    int ticks_ = 0;
};

} // namespace engine::bt
