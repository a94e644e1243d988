// Destruction takes effect at the end of the frame (or once a scaled delay has
// passed); until then the object is readable and found.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

using Destruction = CoreTest;

TEST_F(Destruction, TakesEffectAtTheEndOfTheFrameAndRefsReadNullAfter)
{
    Probe* killer = nullptr;
    MakeProbe("Killer", &killer);
    Probe* victimProbe = nullptr;
    GameObject* victim = MakeProbe("Victim", &victimProbe);
    Ref<GameObject> ref(victim);
    Ref<Probe> componentRef(victimProbe);
    // Read while the victim is alive, because the raw pointer must not be used after Frame.
    const uint64_t id = victim->GetInstanceID();

    bool foundAfterRequest = false;
    bool readableAfterRequest = false;
    // The request is made in the middle of Update and checked at once. Both lookups must still
    // return the victim: two Probes exist, the killer's and the victim's. The results go into
    // flags that are tested once the frame is over.
    killer->onUpdate = [&](Probe&) {
        Destroy(ref.Get());
        foundAfterRequest = GameObject::Find("Victim") == ref.Get() && FindObjectsOfType<Probe>().size() == 2;
        readableAfterRequest = ref && ref->name == "Victim" && ref->IsDestroyRequested();
    };
    killer->onLate = [&](Probe&) { J().Add(ref ? "victim still there in LateUpdate" : "victim gone in LateUpdate"); };
    Frame();
    EXPECT_TRUE(foundAfterRequest);
    EXPECT_TRUE(readableAfterRequest);
    EXPECT_TRUE(J().Has("victim still there in LateUpdate"));
    EXPECT_TRUE(J().Has("Victim.LateUpdate")) << "a doomed object is still stepped in its last frame";
    EXPECT_LT(J().IndexOf("Victim.OnDisable"), J().IndexOf("Victim.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(ref.IsGone());
    EXPECT_EQ(ref.Id(), id) << "the id outlives the object, for keyed tables";
    EXPECT_EQ(Object::FindByInstanceID(id), nullptr);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    // Only Killer is left at the root.
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u);
}

TEST_F(Destruction, ChildrenGoWithTheirParent)
{
    GameObject* parent = MakeProbe("Parent");
    GameObject* child = MakeProbe("Child", nullptr, &parent->transform());
    GameObject* grandChild = MakeProbe("GrandChild", nullptr, &child->transform());
    // Refs are needed here, since the raw child pointers dangle once the frame has removed the
    // whole tree.
    Ref<GameObject> c(child), g(grandChild);
    Destroy(parent);
    EXPECT_TRUE(grandChild->IsDestroyRequested()) << "a child of a doomed parent reads as doomed";
    Frame();
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    for (const char* name : {"Parent", "Child", "GrandChild"}) {
        EXPECT_TRUE(J().Has(std::string(name) + ".OnDestroy")) << name;
    }
}

TEST_F(Destruction, AComponentGoesAloneAndTheTransformStays)
{
    GameObject* go = GameObject::Create("Host");
    Probe* probe = go->AddComponent<Probe>();
    Quiet* quiet = go->AddComponent<Quiet>();
    Ref<Probe> p(probe);
    Destroy(probe);
    LogCapture capture;
    // A GameObject cannot lose its Transform: the request is refused with an error and, unlike the
    // Probe's, has no effect at the end of the frame.
    Destroy(&go->transform());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Transform"));
    EXPECT_EQ(go->GetComponent<Probe>(), probe) << "still found until the end of the frame";
    Frame();
    EXPECT_FALSE(p);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->GetComponent<Quiet>(), quiet);
    // Transform and Quiet remain.
    EXPECT_EQ(go->Components().size(), 2u);
    // This line comes from the Probe's own OnDestroy. Quiet writes nothing to the journal, and
    // Host itself lives on.
    EXPECT_TRUE(J().Has("Host.OnDestroy"));
}

TEST_F(Destruction, DelayedDestroyCountsScaledTime)
{
    GameObject* go = MakeProbe("Timed");
    Ref<GameObject> ref(go);
    Destroy(go, 0.1f);
    for (int i = 0; i < 4; ++i) {
        Frame(); // 0.08 s
    }
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_TRUE(ref) << "paused time does not count";
    Time::SetTimeScale(1.0f);
    Frame(); // 0.10 s: due in this frame
    EXPECT_FALSE(ref);
    // 4 frames before the pause, 10 during it and the final one make 15. Update runs in paused
    // frames too, although the delay stands still.
    EXPECT_EQ(J().Count("Timed.Update"), 15) << "stepped in every frame up to its last";
}

TEST_F(Destruction, RepeatedAndNullRequestsAreHarmless)
{
    GameObject* go = MakeProbe("Twice");
    Destroy(go);
    Destroy(go);
    Destroy(static_cast<Object*>(nullptr));
    // A later request with a delay must not put off the one already made, so the object still goes
    // in the next frame.
    Destroy(go, 1.0f); // the earlier request wins
    Frame();
    EXPECT_EQ(J().Count("Twice.OnDestroy"), 1);
    Frame();
    Frame();
}

TEST_F(Destruction, DestroyingDuringOnDestroyTakesEffectInTheSameFrame)
{
    Probe* first = nullptr;
    MakeProbe("First", &first);
    Ref<GameObject> second(MakeProbe("Second"));
    // This runs while the end-of-frame destruction is already under way, so that pass has to pick
    // up requests added during its own work. The Ref is captured by value, so the hook holds its
    // own handle.
    first->onDestroy = [second](Probe&) { Destroy(second.Get()); };
    Destroy(&first->gameObject());
    Frame();
    EXPECT_FALSE(second);
}

TEST_F(Destruction, MakingAndDestroyingWhileIteratingIsSafe)
{
    // Each spawner makes two objects and destroys itself every frame; everyone
    // else destroys a random neighbour. Run under the sanitizers this catches
    // stale list entries.
    std::vector<Ref<GameObject>> all;
    Probe* spawner = nullptr;
    MakeProbe("Spawner", &spawner);
    // The spawner itself stays alive and adds two objects in each Update. The hooks hold the list
    // by reference, so no frame may run after the test body has ended.
    spawner->onUpdate = [&all](Probe& self) {
        for (int i = 0; i < 2; ++i) {
            GameObject* made = GameObject::Create("Made");
            Probe* p = made->AddComponent<Probe>();
            // Each object asks for the first live entry other than itself. With A and B alive, A
            // picks B and B picks A, and both go at the end of that frame. A Ref still reads as
            // alive after a request, so several objects may pick the same one.
            p->onFixed = [&all](Probe& me) {
                for (Ref<GameObject>& r : all) {
                    if (r && r.Get() != &me.gameObject()) {
                        Destroy(r.Get());
                        break;
                    }
                }
            };
            // The list grows only in Update, while the loops over it run in FixedUpdate, so it is
            // never resized under a loop.
            all.emplace_back(made);
        }
    };
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    int alive = 0;
    for (const Ref<GameObject>& r : all) {
        alive += r ? 1 : 0;
    }
    // Objects made in the last Update have not yet had a fixed step, so some must survive, while
    // the earlier ones have been removed.
    EXPECT_GT(alive, 0);
    EXPECT_LT(alive, static_cast<int>(all.size()));
    // The extra one is the spawner. A stale or missing root entry would break this sum.
    EXPECT_EQ(world.ActiveScene().RootCount(), static_cast<std::size_t>(alive) + 1);
}

} // namespace
} // namespace core_test
