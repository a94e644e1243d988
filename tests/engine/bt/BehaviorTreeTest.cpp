// The behaviour-tree runtime: what sequences, selectors and parallels answer
// over their children, a running task resumed next frame, conditions checked
// again, the physics-step calls, shared variables, and the load errors.

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Composite.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine::bt {
namespace {

// Trees of small journal-writing nodes are loaded from JSON text, hung on a GameObject through
// BehaviorTree, and stepped by whole frames or by ticking the root by hand. The nodes push
// "name.event" lines onto one list, which lives as long as the program and is shared by all nodes
// and tests here, so a test can compare the exact order of calls. For a task that order is awake
// once, then start, tick and end for each run. The list has to be emptied between phases, by Take
// or clear, or lines from an earlier step show up in the next comparison.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> lines;
    return lines;
}

// Answers its script one letter a tick (S, F, R), the last letter for ever.
class ScriptTask final : public Action {
    ENGINE_BT_NODE(ScriptTask)
    ScriptTask() = default;
    ScriptTask(const ScriptTask&) = default;

    std::string Script = "S";
    Shared<float> Speed;
    // Counts over the node's whole life: OnStart doesn't reset it, so a task that has played "RRS"
    // and is started again answers S at once (ticks is 3, held to index 2). It isn't visited by
    // Fields, so a tree file can't set it.
    int ticks = 0;

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("Script", Script);
        v("Speed", Speed);
    }

protected:
    void OnAwake() override { Journal().push_back(name + ".awake"); }
    void OnStart() override { Journal().push_back(name + ".start"); }
    TaskStatus OnUpdate() override
    {
        Journal().push_back(name + ".tick");
        // The index stops at the last letter: "RS" gives R on the first tick and S from then on.
        // The empty check comes first because size() - 1 would wrap to a huge number, and min
        // needs its type spelled out as ticks is an int.
        const char c = Script.empty() ? 'S' : Script[std::min<std::size_t>(ticks, Script.size() - 1)];
        ++ticks;
        return c == 'S' ? TaskStatus::Success : c == 'F' ? TaskStatus::Failure : TaskStatus::Running;
    }
    void OnFixedUpdate() override { Journal().push_back(name + ".fixed"); }
    void OnEnd() override { Journal().push_back(name + ".end"); }
};

// Answers the shared bool it names.
class FlagCondition final : public Conditional {
    ENGINE_BT_NODE(FlagCondition)
    FlagCondition() = default;
    FlagCondition(const FlagCondition&) = default;

    Shared<bool> Flag;

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("Flag", Flag);
    }

protected:
    TaskStatus OnUpdate() override
    {
        // Says ".check", not ".tick", and no other callback is overridden, so a condition leaves
        // this one line in the journal for each evaluation.
        Journal().push_back(name + ".check");
        return Flag.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

// The string is what "type" means in a tree file; a type that isn't registered is refused on
// loading, as "Wander" is further down.
REGISTER_BT_NODE(ScriptTask, "ScriptTask");
REGISTER_BT_NODE(FlagCondition, "FlagCondition");

const char* Name(TaskStatus s)
{
    switch (s) {
    case TaskStatus::Success: return "Success";
    case TaskStatus::Failure: return "Failure";
    case TaskStatus::Running: return "Running";
    default: return "Inactive";
    }
}

class BehaviorTreeTest : public ::testing::Test {
protected:
    BehaviorTreeTest() { Journal().clear(); }

    // A tree from text on a new object, built at once.
    BehaviorTree* Run(const std::string& json)
    {
        auto asset = db.LoadFromText<BehaviorTreeAsset>(json, "assets/trees/test.json");
        EXPECT_TRUE(asset) << (db.HasErrors() ? db.Errors()[0].what() : "");
        keep.push_back(asset);
        GameObject* const go = GameObject::Create("Enemy");
        BehaviorTree* const tree = go->AddComponent<BehaviorTree>();
        tree->Tree = AssetRef<BehaviorTreeAsset>(asset);
        return tree;
    }
    // Frames of one physics step each.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out = Journal();
        Journal().clear();
        return out;
    }

    AssetDatabase db{GAME_SOURCE_DIR "/assets"};
    World world;
    std::vector<std::shared_ptr<const BehaviorTreeAsset>> keep;
};

// Children are named t0, t1 and so on in the order of their scripts, and the expected journals
// rely on those names. Nothing is escaped, so a script has to stay plain letters.
std::string Tasks(const char* composite, std::initializer_list<const char*> scripts)
{
    std::string out = std::string(R"({"Root": {"type": ")") + composite + R"(", "children": [)";
    int i = 0;
    for (const char* s : scripts) {
        if (i > 0) out += ", ";
        out += R"({"type": "ScriptTask", "name": "t)" + std::to_string(i++) + R"(", "Script": ")" + s + "\"}";
    }
    return out + "]}}";
}

TEST_F(BehaviorTreeTest, CompositesAnswerOverTheirChildren)
{
    struct Case {
        const char* composite;
        std::initializer_list<const char*> scripts;
        // The root's answer on the first and second frames.
        TaskStatus first;
        TaskStatus second;
        // Children that have been ticked after two frames.
        std::vector<std::string> ticked;
    };
    // A sequence stops at the first failure and a selector at the first success, so later children
    // are missing from the ticked list. A parallel runs its children side by side: it succeeds
    // once all have, and a failure ends it at once. With F and R the second child isn't even
    // ticked; with R and RF the failure on the second tick also ends the first child, which would
    // have run for ever.
    const Case cases[] = {
        {"Sequence", {"S", "S"}, TaskStatus::Success, TaskStatus::Success, {"t0", "t1"}},
        {"Sequence", {"S", "F", "S"}, TaskStatus::Failure, TaskStatus::Failure, {"t0", "t1"}},
        {"Sequence", {"RS", "S"}, TaskStatus::Running, TaskStatus::Success, {"t0", "t1"}},
        {"Sequence", {"F", "S"}, TaskStatus::Failure, TaskStatus::Failure, {"t0"}},
        {"Selector", {"F", "S", "S"}, TaskStatus::Success, TaskStatus::Success, {"t0", "t1"}},
        {"Selector", {"F", "F"}, TaskStatus::Failure, TaskStatus::Failure, {"t0", "t1"}},
        {"Selector", {"RF", "S"}, TaskStatus::Running, TaskStatus::Success, {"t0", "t1"}},
        {"Selector", {"S", "S"}, TaskStatus::Success, TaskStatus::Success, {"t0"}},
        {"Parallel", {"S", "S"}, TaskStatus::Success, TaskStatus::Success, {"t0", "t1"}},
        {"Parallel", {"RS", "S"}, TaskStatus::Running, TaskStatus::Success, {"t0", "t1"}},
        {"Parallel", {"R", "RF"}, TaskStatus::Running, TaskStatus::Failure, {"t0", "t1"}},
        {"Parallel", {"F", "R"}, TaskStatus::Failure, TaskStatus::Failure, {"t0"}},
    };
    for (const Case& c : cases) {
        std::string label = c.composite;
        for (const char* s : c.scripts) label += std::string(" ") + s;
        SCOPED_TRACE(label);
        Journal().clear();
        BehaviorTree* const tree = Run(Tasks(c.composite, c.scripts));
        tree->RestartWhenComplete = false;
        ASSERT_TRUE(tree->Build());
        const TaskStatus first = tree->Root()->Tick();
        // A finished root is not ticked again, as that would start a new pass; its first answer
        // stands for both.
        const TaskStatus second = first == TaskStatus::Running ? tree->Root()->Tick() : first;
        EXPECT_STREQ(Name(first), Name(c.first));
        EXPECT_STREQ(Name(second), Name(c.second));
        std::vector<std::string> ticked;
        for (const std::string& line : Journal()) {
            const std::string who = line.substr(0, line.find('.'));
            if (line.ends_with(".tick") && std::find(ticked.begin(), ticked.end(), who) == ticked.end())
                ticked.push_back(who);
        }
        EXPECT_EQ(ticked, c.ticked);
        // Whatever ended the composite, nothing is left running.
        for (const auto& child : static_cast<Composite*>(tree->Root())->children) EXPECT_FALSE(child->IsRunning());
        Destroy(tree->gameObject());
        Frames(1);
    }
}

// No child can fail the sequence and none can make the selector succeed, which settles both
// answers. An empty list is valid, unlike a missing "children", which is a load error. The root is
// cloned and ticked with no GameObject or tree around it.
TEST_F(BehaviorTreeTest, EmptyCompositesAnswerAtOnce)
{
    LogCapture quiet;
    EXPECT_EQ(db.LoadFromText<BehaviorTreeAsset>(R"({"Root": {"type": "Sequence", "children": []}})", "t.json")
                  ->Root->Clone()->Tick(),
              TaskStatus::Success);
    EXPECT_EQ(db.LoadFromText<BehaviorTreeAsset>(R"({"Root": {"type": "Selector", "children": []}})", "t.json")
                  ->Root->Clone()->Tick(),
              TaskStatus::Failure);
}

TEST_F(BehaviorTreeTest, ARunningTaskIsResumedNextFrameNotStartedAgain)
{
    Run(Tasks("Sequence", {"S", "RRS", "S"}));
    Frames(1); // first frame: the tree is built and ticked once
    // All nodes wake before the first one starts. t1 starts in the same frame in which t0 ends,
    // and there is no ".fixed" yet, since no task was running when the physics step came.
    EXPECT_EQ(Take(), (std::vector<std::string>{"t0.awake", "t1.awake", "t2.awake", "t0.start", "t0.tick", "t0.end",
                                                "t1.start", "t1.tick"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"t1.fixed", "t1.tick"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"t1.fixed", "t1.tick", "t1.end", "t2.start", "t2.tick", "t2.end"}));
    // The root completed: the next frame starts it again from its first child.
    Frames(1);
    // Waking happens once per tree, so the new pass opens with a start and not with "t0.awake".
    EXPECT_EQ(Take().front(), "t0.start");
}

TEST_F(BehaviorTreeTest, PhysicsStepsReachOnlyRunningTasks)
{
    Run(Tasks("Parallel", {"R", "S"}));
    Frames(1);
    Take();
    // 1/60 s frames against 0.02 s steps: 5 steps in 6 frames.
    for (int i = 0; i < 6; ++i) world.Tick(1.0f / 60.0f);
    const std::vector<std::string> lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "t0.fixed"), 5);
    // t1 succeeded in the first frame, so it gets no physics calls although the parallel around it
    // is still running.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "t1.fixed"), 0);
}

TEST_F(BehaviorTreeTest, ConditionsAreCheckedEachPassAndReevaluatedWhileABranchRuns)
{
    const std::string json = R"({
        "Variables": [ { "type": "Bool", "name": "Alert", "value": true } ],
        "Root": { "type": "Sequence", "Reevaluate": REEVAL, "children": [
            { "type": "FlagCondition", "name": "c", "Flag": { "var": "Alert" } },
            { "type": "ScriptTask", "name": "run", "Script": "R" } ] } })";
    for (const bool reevaluate : {false, true}) {
        SCOPED_TRACE(reevaluate ? "Reevaluate" : "plain");
        std::string text = json;
        text.replace(text.find("REEVAL"), 6, reevaluate ? "true" : "false");
        BehaviorTree* const tree = Run(text);
        Frames(2);
        auto* const alert = const_cast<Blackboard&>(tree->Board()).Get<bool>("Alert");
        ASSERT_NE(alert, nullptr);
        alert->value = false;
        Take();
        Frames(1);
        const std::vector<std::string> lines = Take();
        // With Reevaluate the condition goes before the running child, so "run" is ended without
        // another tick; without it the sequence goes straight to the child it stopped at and the
        // change goes unnoticed.
        if (reevaluate) {
            // The condition no longer holds: the running task is ended and the sequence fails.
            EXPECT_EQ(lines, (std::vector<std::string>{"run.fixed", "c.check", "run.end"}));
            EXPECT_EQ(tree->Status(), TaskStatus::Failure);
        } else {
            EXPECT_EQ(lines, (std::vector<std::string>{"run.fixed", "run.tick"}));
            EXPECT_EQ(tree->Status(), TaskStatus::Running);
        }
        Destroy(tree->gameObject());
        Frames(1);
        Journal().clear();
    }

    // Without re-evaluation the condition is checked again on the next pass.
    BehaviorTree* const tree = Run(R"({
        "Variables": [ { "type": "Bool", "name": "Alert", "value": true } ],
        "Root": { "type": "Selector", "children": [
            { "type": "FlagCondition", "name": "c", "Flag": { "var": "Alert" } },
            { "type": "ScriptTask", "name": "idle", "Script": "S" } ] } })");
    Frames(1);
    // The condition holds, so the selector is done and idle isn't started. That completes the
    // root, and the next frame is a new pass, where the changed flag is seen.
    EXPECT_EQ(tree->Status(), TaskStatus::Success);
    const_cast<Blackboard&>(tree->Board()).Get<bool>("Alert")->value = false;
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.check", "idle.start", "idle.tick", "idle.end"}));
}

TEST_F(BehaviorTreeTest, DisablingTheTreeEndsItsRunningTasks)
{
    BehaviorTree* const tree = Run(Tasks("Sequence", {"R"}));
    Frames(2);
    Take();
    tree->SetEnabled(false);
    // The task ends inside SetEnabled itself: no frame runs in between.
    EXPECT_EQ(Take(), (std::vector<std::string>{"t0.end"}));
    tree->SetEnabled(true);
    Frames(1);
    // Enabling starts the task over, without waking it again; there is no ".fixed" because nothing
    // ran when the physics step came.
    EXPECT_EQ(Take(), (std::vector<std::string>{"t0.start", "t0.tick"}));
}

TEST_F(BehaviorTreeTest, SharedFieldsReadTheirVariableAndEachObjectHasItsOwn)
{
    const std::string json = R"({
        "Variables": [ { "type": "Float", "name": "Speed", "value": 3 } ],
        "Root": { "type": "Parallel", "children": [
            { "type": "ScriptTask", "name": "a", "Script": "R", "Speed": { "var": "Speed" } },
            { "type": "ScriptTask", "name": "b", "Script": "R", "Speed": 7 } ] } })";
    BehaviorTree* const one = Run(json);
    BehaviorTree* const two = Run(json);
    // Has the name and type of the tree's own variable, so on this object 11 takes the place of
    // the file's 3. It is added before Build() is called.
    auto override = std::make_shared<TypedVariable<float>>();
    override->name = "Speed";
    override->value = 11;
    two->Variables.push_back(override);
    ASSERT_TRUE(one->Build());
    ASSERT_TRUE(two->Build());
    auto speed = [](BehaviorTree* t, int i) {
        return static_cast<ScriptTask*>(static_cast<Composite*>(t->Root())->children[i].get())->Speed.Value();
    };
    EXPECT_EQ(speed(one, 0), 3.0f);
    EXPECT_EQ(speed(one, 1), 7.0f);
    EXPECT_EQ(speed(two, 0), 11.0f);
    // A field bound to a variable reads it afresh each time, so a write after building shows at
    // once, and only on the object whose board was written.
    const_cast<Blackboard&>(one->Board()).Get<float>("Speed")->value = 5;
    EXPECT_EQ(speed(one, 0), 5.0f);
    EXPECT_EQ(speed(two, 0), 11.0f);
}

TEST_F(BehaviorTreeTest, BadTreeFilesAreRefusedWithFileFieldAndReason)
{
    struct Case {
        const char* json;
        const char* pointer;
        const char* reason;
    };
    // For a missing field the pointer names the place where it belongs, and a null child is
    // reported at the list, not at its index. A variable has to match in type as well as in name:
    // a Bool named Pace can't feed a Float field.
    const Case cases[] = {
        {R"({"Root": {"type": "Sequence", "children": [{"type": "Wander"}]}})", "/Root/children/0/type",
         "unknown type \"Wander\""},
        {R"({"Root": {"type": "Sequence"}})", "/Root/children", "missing"},
        {R"({"Root": {"type": "Selector", "children": [null]}})", "/Root/children", "every entry must be a node"},
        {R"({"Variables": []})", "/Root", "missing"},
        {R"({"Root": {"type": "ScriptTask", "Speed": {"var": "Pace"}}})", "/Root/Speed",
         "names the variable \"Pace\", which the tree does not declare"},
        {R"({"Variables": [{"type": "Bool", "name": "Pace", "value": true}],
             "Root": {"type": "Parallel", "children": [{"type": "ScriptTask", "Speed": {"var": "Pace"}}]}})",
         "/Root/children/0/Speed", "names the variable \"Pace\", a Bool; this field needs a Float"},
        {R"({"Variables": [{"type": "Float", "name": "Pace", "value": "fast"}], "Root": {"type": "ScriptTask"}})",
         "/Variables/0/value", "expected a number"},
        {R"({"Variables": [{"type": "Vector", "name": "Pace"}], "Root": {"type": "ScriptTask"}})",
         "/Variables/0/type", "unknown type \"Vector\""},
        {R"({"Variables": [{"type": "Float", "name": "A"}, {"type": "Bool", "name": "A"}], "Root": {"type": "ScriptTask"}})",
         "/Variables/1/name", "a second variable named \"A\""},
        {R"({"Root": {"type": "ScriptTask", "Sped": 2}})", "/Root/Sped", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture quiet;
        // db is shared by the cases; without this, element 0 could still be an earlier case's
        // error.
        db.ClearErrors();
        EXPECT_EQ(db.LoadFromText<BehaviorTreeAsset>(c.json, "assets/trees/bad.json"), nullptr);
        ASSERT_TRUE(db.HasErrors());
        const AssetError& error = db.Errors()[0];
        EXPECT_EQ(error.File(), "assets/trees/bad.json");
        EXPECT_EQ(error.Pointer(), c.pointer);
        EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace engine::bt
