// Component lookups by class or interface, and scene-wide finds.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

// Marker gives each component a number, so the tests can tell which one a lookup returned and in
// what order.
struct IDamagable {
    virtual ~IDamagable() = default;
    virtual int Marker() const = 0;
};

class Armour : public Behaviour, public IDamagable {
    ENGINE_COMPONENT(Armour)
    int mark = 0;
    int Marker() const override { return mark; }
};

// Shares the interface with Armour but no component class of its own, so a lookup by interface
// must return both while a lookup by class keeps them apart.
class Health : public Behaviour, public IDamagable {
    ENGINE_COMPONENT(Health)
    int mark = 0;
    int Marker() const override { return mark; }
};

struct IShield {
    virtual ~IShield() = default;
};

// A component class derived from another, adding a second interface.
class Plated : public Armour, public IShield {
    ENGINE_COMPONENT(Plated)
};

// Two ways to IDamagable, so a cast to it is ambiguous and finds nothing.
struct FrontPlate : IDamagable {
    int Marker() const override { return 10; }
};
// Returns another number than FrontPlate, so a cast that lands on the wrong one of the two bases
// is noticed.
struct BackPlate : IDamagable {
    int Marker() const override { return 20; }
};
// Each plate brings its own IDamagable part because the inheritance is not virtual. Casts to
// FrontPlate or BackPlate stay unique and succeed.
class TwoPlates : public Behaviour, public FrontPlate, public BackPlate {
    ENGINE_COMPONENT(TwoPlates)
};

using Lookup = CoreTest;

// Lookups learn once per class where its interfaces sit; every answer must
// still be what dynamic_cast says, the first time and every time after.
TEST_F(Lookup, LookupsAnswerAsDynamicCastForEveryClassAndInterface)
{
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Quiet>();
    // The order of these calls matters below: Plated comes before the plain Armour and so wins the
    // single lookups for Armour and IDamagable.
    go->AddComponent<Plated>()->mark = 7;
    go->AddComponent<TwoPlates>();
    go->AddComponent<Health>()->mark = 3;
    go->AddComponent<Armour>()->mark = 2;
    // The first round asks when nothing may be known about a class yet, the second repeats the
    // same questions. A wrong remembered offset, or a remembered miss, would show in the second.
    for (int round = 0; round < 2; ++round) {
        // The list includes the Transform, so a component with none of these interfaces is checked
        // as well.
        for (Component* c : go->Components()) {
            SCOPED_TRACE(std::string(c->TypeName()) + " round " + std::to_string(round));
            EXPECT_EQ(detail::CastComponent<IDamagable>(c), dynamic_cast<IDamagable*>(c));
            EXPECT_EQ(detail::CastComponent<const IDamagable>(c), dynamic_cast<const IDamagable*>(c));
            EXPECT_EQ(detail::CastComponent<IShield>(c), dynamic_cast<IShield*>(c));
            EXPECT_EQ(detail::CastComponent<Armour>(c), dynamic_cast<Armour*>(c));
            EXPECT_EQ(detail::CastComponent<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(detail::CastComponent<FrontPlate>(c), dynamic_cast<FrontPlate*>(c));
            EXPECT_EQ(ComponentAs<IShield>(c), dynamic_cast<IShield*>(c));
            EXPECT_EQ(ComponentAs<BackPlate>(c), dynamic_cast<BackPlate*>(c));
        }
    }
    EXPECT_EQ(go->GetComponent<IDamagable>()->Marker(), 7) << "the derived class comes first";
    EXPECT_EQ(go->GetComponent<Armour>()->mark, 7);
    // Plated counts as an Armour because it derives from it, which gives two together with the
    // plain one.
    EXPECT_EQ(go->GetComponents<Armour>().size(), 2u);
    // Plated, Health and Armour make three, although four components inherit the interface.
    EXPECT_EQ(go->GetComponents<IDamagable>().size(), 3u) << "the ambiguous one is not among them";
    EXPECT_EQ(go->GetComponent<BackPlate>()->Marker(), 20);
    // Cast to void so that raw addresses are compared. Compared as typed pointers, the two could
    // not show the offset between them.
    EXPECT_NE(static_cast<void*>(go->GetComponent<IShield>()), static_cast<void*>(go->GetComponent<Plated>()))
        << "a second base sits apart from the object's start";
    EXPECT_EQ(FindObjectOfType<IShield>(), go->GetComponent<IShield>());
}

TEST_F(Lookup, TheComponentsVersionChangesWithTheComponentList)
{
    GameObject* go = GameObject::Create("go");
    GameObject* other = GameObject::Create("other");
    // Both objects hold just a Transform and still differ, so the value identifies one object's
    // list and is not a plain count of components.
    EXPECT_NE(go->ComponentsVersion(), other->ComponentsVersion());
    const uint64_t empty = go->ComponentsVersion();
    Health* health = go->AddComponent<Health>();
    const uint64_t withHealth = go->ComponentsVersion();
    EXPECT_NE(withHealth, empty);
    go->transform().SetPosition({1, 2, 0});
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(go->ComponentsVersion(), withHealth) << "only the component list counts";
    // Destruction is deferred: the component stays in the list, and the version stays as it was,
    // until the next Frame.
    Destroy(health);
    EXPECT_EQ(go->ComponentsVersion(), withHealth) << "until the destruction takes effect";
    Frame();
    EXPECT_NE(go->ComponentsVersion(), withHealth);
    // The list is back to the Transform alone, yet the version does not return to its old value.
    // Whoever remembered the earlier one can't mistake the new list for it.
    EXPECT_NE(go->ComponentsVersion(), empty) << "never the same value twice";
    GameObject* copy = Instantiate(*go);
    EXPECT_NE(copy->ComponentsVersion(), go->ComponentsVersion());
}

TEST_F(Lookup, InterfacesAreFoundInComponentOrderSelfThenChildrenThenParents)
{
    // root(Health 1)
    //   a (Armour 2, Health 3)
    //     a1 (Armour 4)
    //   b (Health 5)
    GameObject* root = GameObject::Create("root");
    // The order of creation sets the order of siblings, so a and its child come before b in each
    // walk below.
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* a1 = GameObject::Create("a1", &a->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    root->AddComponent<Health>()->mark = 1;
    a->AddComponent<Armour>()->mark = 2;
    a->AddComponent<Health>()->mark = 3;
    a1->AddComponent<Armour>()->mark = 4;
    b->AddComponent<Health>()->mark = 5;

    // Turns a result into the marks of its components, so that one comparison checks both content
    // and order.
    const auto marks = [](const std::vector<IDamagable*>& found) {
        std::vector<int> out;
        for (const IDamagable* d : found) {
            out.push_back(d->Marker());
        }
        return out;
    };
    EXPECT_EQ(a->GetComponent<IDamagable>()->Marker(), 2);
    EXPECT_EQ(marks(a->GetComponents<IDamagable>()), (std::vector<int>{2, 3}));
    // An object's own components come first, then each child with its whole subtree: 1 from root,
    // 2 and 3 from a, 4 from a1, 5 from b.
    EXPECT_EQ(marks(root->GetComponentsInChildren<IDamagable>()), (std::vector<int>{1, 2, 3, 4, 5}));
    // The root has no Armour itself, so the search goes down and stops at the one on a.
    EXPECT_EQ(root->GetComponentInChildren<Armour>()->mark, 2);
    // The object a1 carries an Armour but no Health, so the search climbs. It meets mark 3 on a
    // before mark 1 on root.
    EXPECT_EQ(a1->GetComponentInParent<Health>()->mark, 3) << "nearest parent first";
    // Starts with the object itself, then climbs: 4, then 2 and 3 in component order, then 1.
    EXPECT_EQ(marks(a1->GetComponentsInParent<IDamagable>()), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(b->GetComponent<Armour>(), nullptr);
    EXPECT_EQ(a->GetComponent<Transform>(), &a->transform());
    EXPECT_EQ(a->GetComponent<Component>(), &a->transform()) << "the Transform is always first";

    a->SetActive(false);
    // Switching off a also hides a1, whose own flag is still on. Marks 2, 3 and 4 drop out unless
    // inactive objects are asked for, as in the next line.
    EXPECT_EQ(marks(root->GetComponentsInChildren<IDamagable>()), (std::vector<int>{1, 5}));
    EXPECT_EQ(marks(root->GetComponentsInChildren<IDamagable>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    Armour* viaComponent = nullptr;
    // Called on a component, the lookup searches that component's object. It works although the
    // object is inactive, since a direct lookup ignores the active state.
    EXPECT_TRUE(a->GetComponent<Health>()->TryGetComponent(viaComponent));
    EXPECT_EQ(viaComponent->mark, 2);
}

TEST_F(Lookup, SceneFindsSeeActiveObjectsOnly)
{
    GameObject* on = GameObject::Create("Enemy");
    on->AddComponent<Health>()->mark = 1;
    on->tag = "Enemy";
    GameObject* pooled = GameObject::Create("Enemy");
    pooled->AddComponent<Health>()->mark = 2;
    pooled->tag = "Enemy";
    pooled->SetActive(false);
    GameObject* parentOff = GameObject::Create("Holder");
    // Active by its own flag but under a parent that is switched off below, so a find that looked
    // at the object's own flag alone would wrongly return mark 3.
    GameObject* under = GameObject::Create("Hidden", &parentOff->transform());
    under->AddComponent<Health>()->mark = 3;
    parentOff->SetActive(false);
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Health>()->mark = 4;
    DontDestroyOnLoad(kept);

    const std::vector<Health*> found = FindObjectsOfType<Health>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->mark, 1);
    EXPECT_EQ(found[1]->mark, 4) << "objects kept across loads are found too";
    EXPECT_EQ(FindObjectOfType<IDamagable>()->Marker(), 1);
    // Two objects share this name and this tag, and the inactive one is passed over in both
    // searches.
    EXPECT_EQ(GameObject::Find("Enemy"), on);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{on});
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

    // Swaps which of the two is active. The next find must return the other one, so an earlier
    // answer may not be reused.
    on->SetActive(false);
    pooled->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Health>()->mark, 2);
}

TEST_F(Lookup, FindsWalkDepthFirstInSiblingOrder)
{
    GameObject* r = GameObject::Create("r");
    GameObject* x = GameObject::Create("x", &r->transform());
    // The components are added in the order 2, 3, 1, 4, on purpose not the expected one. A find
    // that listed them by age would fail.
    GameObject::Create("x1", &x->transform())->AddComponent<Health>()->mark = 2;
    GameObject::Create("y", &r->transform())->AddComponent<Health>()->mark = 3;
    r->AddComponent<Health>()->mark = 1;
    // A second root object, so it is reached after the whole tree under r.
    GameObject::Create("s")->AddComponent<Health>()->mark = 4;
    std::vector<int> marks;
    for (const Health* h : FindObjectsOfType<Health>()) {
        marks.push_back(h->mark);
    }
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace core_test
