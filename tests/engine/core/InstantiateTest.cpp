// Copying live objects and prototypes.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

// Checks how references behave in a copy. The copy constructor carries each Ref over as it stands,
// so right after it runs Target still names the original. The Fields visitor then gets the same
// members by reference, which lets them be changed in place to name the copied tree.
class Mover : public Behaviour {
    ENGINE_COMPONENT(Mover)

    float Speed = 1.0f;
    Ref<GameObject> Target;       // into the tree: remapped
    Ref<Transform> Muzzle;        // into the tree: remapped
    Ref<Quiet> Partner;           // a component in the tree: remapped
    Ref<GameObject> Outside;      // outside the tree: kept
    std::vector<Ref<GameObject>> Trail;
    // Goes up by one for each pass through the copy constructor, so a direct copy of a fresh Mover
    // reads 0 + 1 = 1. It is not given to Fields, so a visitor never sees it.
    int copiesSeen = 0;

    Mover() = default;
    // Written by hand, so a new member has to be added to this list as well. One that is left out
    // would compile and start from its default in the copy.
    Mover(const Mover& other) : Behaviour(other), Speed(other.Speed), Target(other.Target), Muzzle(other.Muzzle),
                                Partner(other.Partner), Outside(other.Outside), Trail(other.Trail),
                                copiesSeen(other.copiesSeen + 1)
    {
    }

    // Each member goes to the visitor under a name and by reference, so one template serves
    // visitors that read and visitors that write.
    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
        v("Target", Target);
        v("Muzzle", Muzzle);
        v("Partner", Partner);
        v("Outside", Outside);
        v("Trail", Trail);
    }
};

struct IAim {
    virtual ~IAim() = default;
    virtual int Aim() const = 0;
};

// The interface sits after the behaviour base, at an offset inside the object.
class Sight : public Behaviour, public IAim {
    ENGINE_COMPONENT(Sight)
    int value = 0;
    int Aim() const override { return value; }
};

class NeverCompleteHere; // only ever held by Ref, never defined in this file

// Holds one Ref to an interface and one to a class that is merely declared, so both kinds pass
// through the field visitor.
class Scope : public Behaviour {
    ENGINE_COMPONENT(Scope)
    Ref<IAim> aim;
    // Never assigned, so it has to come out of the copy still empty. Its presence also makes the
    // Ref and visitor templates compile for an incomplete type.
    Ref<NeverCompleteHere> unknown;
    template <class V>
    void Fields(V& v)
    {
        v("Aim", aim);
        v("Unknown", unknown);
    }
};

using Instantiation = CoreTest;

TEST_F(Instantiation, InterfaceRefsAreRemappedToTheSamePartOfTheCopy)
{
    GameObject* proto = GameObject::CreatePrototype("Gun");
    Sight* sight = proto->AddComponent<Sight>();
    sight->value = 9;
    // The cast moves the pointer to the IAim part of the Sight, so the Ref holds an address inside
    // the component, not that of its Behaviour base.
    proto->AddComponent<Scope>()->aim = static_cast<IAim*>(sight);
    GameObject* copy = Instantiate(*proto);
    Scope* scope = copy->GetComponent<Scope>();
    ASSERT_TRUE(scope->aim);
    // Both sides are IAim pointers, so the right component at the wrong offset would fail here
    // too.
    EXPECT_EQ(scope->aim.Get(), static_cast<IAim*>(copy->GetComponent<Sight>()));
    // A virtual call through the remapped pointer. The 9 shows that the plain value came along
    // with the copy.
    EXPECT_EQ(scope->aim->Aim(), 9);
    EXPECT_FALSE(scope->unknown);
    GameObject::DestroyPrototype(proto);
}

TEST_F(Instantiation, RefsIntoTheCopiedTreePointAtTheCopy)
{
    GameObject* outside = GameObject::Create("Player");
    GameObject* proto = GameObject::CreatePrototype("Bullet");
    // Creating a child under a prototype's transform makes the child part of the prototype, which
    // the next line asserts before the test relies on it.
    GameObject* muzzle = GameObject::Create("Muzzle", &proto->transform());
    ASSERT_TRUE(muzzle->IsPrototype());
    Quiet* partner = muzzle->AddComponent<Quiet>();
    Mover* mover = proto->AddComponent<Mover>();
    mover->Speed = 7.0f;
    mover->Target = proto;
    mover->Muzzle = &muzzle->transform();
    mover->Partner = partner;
    mover->Outside = outside;
    // One entry inside the tree and one outside it in the same vector, so the remapping has to
    // decide for each element, not for the list as a whole.
    mover->Trail = {Ref<GameObject>(muzzle), Ref<GameObject>(outside)};

    GameObject* copy = Instantiate(*proto);
    ASSERT_NE(copy, nullptr);
    Mover* m = copy->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    // Find is called twice so that a missing child gives a null pointer and a clean assertion
    // below, not a dereference of null.
    GameObject* copyMuzzle = copy->transform().Find("Muzzle") ? &copy->transform().Find("Muzzle")->gameObject() : nullptr;
    ASSERT_NE(copyMuzzle, nullptr);
    EXPECT_FALSE(copy->IsPrototype());
    EXPECT_FALSE(copyMuzzle->IsPrototype());
    EXPECT_FLOAT_EQ(m->Speed, 7.0f);
    EXPECT_EQ(m->copiesSeen, 1) << "copied through the copy constructor";
    EXPECT_EQ(m->Target.Get(), copy);
    EXPECT_EQ(m->Muzzle.Get(), &copyMuzzle->transform());
    EXPECT_EQ(m->Partner.Get(), copyMuzzle->GetComponent<Quiet>());
    EXPECT_EQ(m->Outside.Get(), outside);
    ASSERT_EQ(m->Trail.size(), 2u);
    EXPECT_EQ(m->Trail[0].Get(), copyMuzzle);
    EXPECT_EQ(m->Trail[1].Get(), outside);
    // The copy gets an id of its own, which keeps Refs to the prototype and Refs to the copy
    // apart.
    EXPECT_NE(copy->GetInstanceID(), proto->GetInstanceID());
    EXPECT_EQ(mover->Target.Get(), proto) << "the original is untouched";
    GameObject::DestroyPrototype(proto);
    EXPECT_TRUE(m->Muzzle) << "the copy does not depend on its template";
}

TEST_F(Instantiation, CopiesALiveObjectWithItsState)
{
    Probe* source = nullptr;
    GameObject* original = MakeProbe("Live", &source);
    original->tag = "Enemy";
    original->layer = 3;
    original->transform().SetPosition({1, 2, 0});
    // Lets the original run its Start now. The journal is then cleared, so a later Live.Start line
    // has to come from the copy.
    Frame();
    J().Clear();
    // Set after the original has started, so the hook can no longer run there. A single line in
    // the journal then proves that the copy took the hook over and ran it.
    source->onStart = [](Probe&) { J().Add("copied hook"); };

    GameObject* copy = Instantiate(*original);
    // The copy keeps the name Live, so its lines look like the original's. They appear here
    // without a Frame because waking happens inside Instantiate.
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Live.Awake", "Live.OnEnable"}));
    Probe* p = copy->GetComponent<Probe>();
    EXPECT_FALSE(p->HasStarted()) << "a copy starts its own life";
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->transform().Position(), Vector3(1, 2, 0));
    Frame();
    EXPECT_EQ(J().Count("copied hook"), 1);
    EXPECT_EQ(J().Count("Live.Start"), 1) << "only the copy starts";
}

TEST_F(Instantiation, PlacesTheCopy)
{
    GameObject* proto = GameObject::CreatePrototype("Shot");
    proto->transform().SetLocalPosition({5, 0, 0});
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // The holder is both moved and turned, so local and world values differ under it and a mix-up
    // of the two shows in the checks below.
    holder->transform().SetEulerAngles({0, 0, 90});

    GameObject* atRoot = Instantiate(*proto);
    EXPECT_EQ(atRoot->transform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(atRoot->transform().Parent(), nullptr);
    EXPECT_EQ(atRoot->GetScene(), &world.ActiveScene());

    GameObject* underHolder = Instantiate(*proto, &holder->transform());
    EXPECT_EQ(underHolder->transform().Parent(), &holder->transform());
    EXPECT_EQ(underHolder->transform().LocalPosition(), Vector3(5, 0, 0)) << "local values kept under a parent";

    const Quaternion turn = Quaternion::Euler(0, 0, 45);
    // Position and rotation are world values even with a parent given: the copy ends at (3, 4, 0)
    // although the holder stands at (10, 0, 0) and is turned by 90 degrees. Getting there goes
    // through the parent's transform, hence the tolerances.
    GameObject* placed = Instantiate(*proto, Vector3(3, 4, 0), turn, &holder->transform());
    EXPECT_NEAR(placed->transform().Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().Position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(placed->transform().Rotation(), turn), 0.0f, 1e-2f);

    Probe* probe = proto->AddComponent<Probe>();
    // Given a component, Instantiate copies the whole object and returns the matching component of
    // the copy, so the caller needs no lookup.
    Probe* copied = Instantiate(*probe);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, probe);
    EXPECT_EQ(copied->gameObject().name, "Shot");

    LogCapture capture;
    // The cast gives the null a type, which picks the overload for a GameObject pointer. The
    // result is null plus a logged error, with no exception.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "null"));
    GameObject::DestroyPrototype(proto);
}

TEST_F(Instantiation, PrototypesAreNeverTickedOrFound)
{
    GameObject* proto = GameObject::CreatePrototype("Template");
    proto->AddComponent<Probe>();
    Frame();
    Frame();
    EXPECT_TRUE(J().lines.empty());
    EXPECT_EQ(GameObject::Find("Template"), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Probe>().empty());
    // A prototype belongs to no scene, which fits with the name and type searches above not
    // finding it.
    EXPECT_EQ(proto->GetScene(), nullptr);
    // A copy into the prototype is part of the template, not of the scene.
    GameObject* part = Instantiate(*proto, &proto->transform());
    EXPECT_TRUE(part->IsPrototype());
    EXPECT_TRUE(J().lines.empty());
    LogCapture capture;
    // Routines are refused on a prototype: the returned handle tests false and the error names the
    // object.
    EXPECT_FALSE(proto->GetComponent<Probe>()->StartRoutine(Routine()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Template"));
    // Taken before the Destroy so that the test can see the object vanish without running a Frame.
    // A live object would stay until the frame's end.
    Ref<GameObject> ref(proto);
    Destroy(proto); // a template goes at once
    EXPECT_FALSE(ref);
}

TEST_F(Instantiation, InactiveCopiesWaitForActivation)
{
    GameObject* proto = GameObject::CreatePrototype("Pooled");
    proto->AddComponent<Probe>();
    GameObject* copy = Instantiate(*proto);
    copy->SetActive(false);
    // The prototype is active, so the copy wakes and enables inside Instantiate, and switching it
    // off afterwards adds just OnDisable. No Frame runs here, so no Start is expected.
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Pooled.Awake", "Pooled.OnEnable", "Pooled.OnDisable"}));
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr) << "finds see active objects only";
    GameObject::DestroyPrototype(proto);
}

} // namespace
} // namespace core_test
