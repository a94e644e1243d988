#pragma once

// One node of a behaviour tree: a leaf task (an action or a condition) or a
// composite over children. The runtime calls a node at five moments:
//
//   set-up   OnAwake, once, when the tree is built for its object;
//   start    OnStart, each time the node begins to run;
//   tick     OnUpdate, every frame while it runs: Success, Failure or Running;
//   physics  OnFixedUpdate, every physics step while it runs;
//   end      OnEnd, when it stops running: after a tick that did not answer
//            Running, or when its parent (or the tree) aborts it.
//
// A node that does not handle a moment does nothing there; a tick answers
// Success. Tick() drives those calls; the nodes never call their own moments.
//
// Nodes are designer data first: a tree file holds them by "type" (the kinds
// are registered with REGISTER_BT_NODE), and each object running the tree gets
// its own copy (Clone), so the fields hold that object's run-time state.

#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::bt {

class Blackboard;
class FieldWalker;

enum class TaskStatus { Inactive, Success, Failure, Running };

class Node {
public:
    virtual ~Node() = default;

    // A copy for another tree instance: settings and shared-variable names, not bindings.
    virtual std::shared_ptr<Node> Clone() const = 0;

    // Start when not running, tick, end when the tick did not answer Running.
    TaskStatus Tick();
    // The physics-step call, for a running node (composites pass it on to their running children).
    virtual void FixedTick();
    // Ends the node when it runs (OnEnd, children first); nothing otherwise.
    virtual void Abort();

    bool IsRunning() const { return running_; }
    // The answer of the last tick (Inactive before the first).
    TaskStatus LastStatus() const { return last_; }

    // The object running the tree; null before set-up.
    GameObject* Owner() const { return owner_.Get(); }
    GameObject& gameObject() const;
    Transform& transform() const { return gameObject().transform(); }
    template <class T>
    T* GetComponent() const
    {
        GameObject* const owner = owner_.Get();
        return owner != nullptr ? owner->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const
    {
        GameObject* const owner = owner_.Get();
        return owner != nullptr ? owner->GetComponentInChildren<T>() : nullptr;
    }

    // Designer label, shown in error lines.
    std::string name;

    template <class V>
    void Fields(V& v)
    {
        v("name", name);
    }

    // Binds the shared fields of this node and its children to the tree's
    // variables, sets the owner, then runs set-up, children first. Called once
    // by the tree that runs it. A field naming a variable the blackboard lacks
    // (a tree made in code) keeps its literal, with an error line.
    void Setup(GameObject& owner, const Blackboard& variables);

    // Hands the shared fields and the children to the walker (see FieldWalker).
    virtual void Walk(FieldWalker& walker) = 0;

protected:
    Node() = default;
    Node(const Node& other) : name(other.name) {}
    Node& operator=(const Node&) = delete;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnFixedUpdate() {}
    virtual void OnEnd() {}

private:
    Ref<GameObject> owner_;
    bool running_ = false;
    TaskStatus last_ = TaskStatus::Inactive;
};

// A leaf that does something over time.
class Action : public Node {
protected:
    Action() = default;
    Action(const Action&) = default;
};

// A leaf that answers a question: Success for yes, Failure for no. Composites
// that re-check their conditions tick only these again.
class Conditional : public Node {
protected:
    Conditional() = default;
    Conditional(const Conditional&) = default;
};

} // namespace engine::bt

// In the body of every concrete node class: its copy for a new tree instance
// and the walk over its fields. The class needs a copy constructor
// that copies its settings.
#define ENGINE_BT_NODE(T)                                                                         \
public:                                                                                           \
    std::shared_ptr<::engine::bt::Node> Clone() const override { return std::make_shared<T>(*this); } \
                                                                                                  \
    void Walk(::engine::bt::FieldWalker& walker) override { Fields(walker); }                    \
                                                                                                  \
public:

// At namespace scope in the node's .cpp file: { "type": "Name", ...fields } in a tree file.
#define REGISTER_BT_NODE(T, Name) REGISTER_ASSET_KIND(::engine::bt::Node, T, Name)

#include "engine/bt/SharedVariable.h"
