// Component lookups by class or interface, and scene-wide finds.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

struct IDamagable {
    virtual ~IDamagable() = default;
    virtual int Marker() const = 0;
};

class Armour : public Behaviour, public IDamagable {
    ENGINE_COMPONENT(Armour)
    int mark = 0;
    int Marker() const override { return mark; }
};

class Health : public Behaviour, public IDamagable {
    ENGINE_COMPONENT(Health)
    int mark = 0;
    int Marker() const override { return mark; }
};

using Lookup = CoreTest;

TEST_F(Lookup, InterfacesAreFoundInComponentOrderSelfThenChildrenThenParents)
{
    // root(Health 1)
    //   a (Armour 2, Health 3)
    //     a1 (Armour 4)
    //   b (Health 5)
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* a1 = GameObject::Create("a1", &a->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    root->AddComponent<Health>()->mark = 1;
    a->AddComponent<Armour>()->mark = 2;
    a->AddComponent<Health>()->mark = 3;
    a1->AddComponent<Armour>()->mark = 4;
    b->AddComponent<Health>()->mark = 5;

    const auto marks = [](const std::vector<IDamagable*>& found) {
        std::vector<int> out;
        for (const IDamagable* d : found) {
            out.push_back(d->Marker());
        }
        return out;
    };
    EXPECT_EQ(a->GetComponent<IDamagable>()->Marker(), 2);
    EXPECT_EQ(marks(a->GetComponents<IDamagable>()), (std::vector<int>{2, 3}));
    EXPECT_EQ(marks(root->GetComponentsInChildren<IDamagable>()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(root->GetComponentInChildren<Armour>()->mark, 2);
    EXPECT_EQ(a1->GetComponentInParent<Health>()->mark, 3) << "nearest parent first";
    EXPECT_EQ(marks(a1->GetComponentsInParent<IDamagable>()), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(b->GetComponent<Armour>(), nullptr);
    EXPECT_EQ(a->GetComponent<Transform>(), &a->transform());
    EXPECT_EQ(a->GetComponent<Component>(), &a->transform()) << "the Transform is always first";

    a->SetActive(false);
    EXPECT_EQ(marks(root->GetComponentsInChildren<IDamagable>()), (std::vector<int>{1, 5}));
    EXPECT_EQ(marks(root->GetComponentsInChildren<IDamagable>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    Armour* viaComponent = nullptr;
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
    EXPECT_EQ(GameObject::Find("Enemy"), on);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{on});
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

    on->SetActive(false);
    pooled->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Health>()->mark, 2);
}

TEST_F(Lookup, FindsWalkDepthFirstInSiblingOrder)
{
    GameObject* r = GameObject::Create("r");
    GameObject* x = GameObject::Create("x", &r->transform());
    GameObject::Create("x1", &x->transform())->AddComponent<Health>()->mark = 2;
    GameObject::Create("y", &r->transform())->AddComponent<Health>()->mark = 3;
    r->AddComponent<Health>()->mark = 1;
    GameObject::Create("s")->AddComponent<Health>()->mark = 4;
    std::vector<int> marks;
    for (const Health* h : FindObjectsOfType<Health>()) {
        marks.push_back(h->mark);
    }
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace core_test
