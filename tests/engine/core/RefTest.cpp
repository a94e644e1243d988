// Weak handles and object ids.

#include <unordered_set>

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

struct ITarget {
    virtual ~ITarget() = default;
};

// ITarget is the second base, so an interface pointer to a Dummy differs from the pointer to its
// Behaviour part.
class Dummy : public Behaviour, public ITarget {
    ENGINE_COMPONENT(Dummy)
};

using RefSuite = CoreTest;

TEST_F(RefSuite, IdsAreNeverReusedAndRefsDoNotConfuseANewObjectWithAGoneOne)
{
    // An insert reports false for a number already present, so one reused id among the 3 x 50 x 2
    // = 300 fails the test.
    std::unordered_set<uint64_t> ids;
    std::vector<Ref<GameObject>> refs;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            GameObject* go = GameObject::Create("Bullet");
            EXPECT_TRUE(ids.insert(go->GetInstanceID()).second);
            EXPECT_TRUE(ids.insert(go->transform().GetInstanceID()).second);
            refs.emplace_back(go);
            Destroy(go);
        }
        Frame(); // slots and memory are reused by the next round
    }
    // Checked after the last round, when newer objects may have taken the places of older ones. A
    // handle that relied on the address or slot alone could wake up again here.
    for (const Ref<GameObject>& r : refs) {
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Get(), nullptr);
    }
}

TEST_F(RefSuite, ComparesByIdentityAndWorksForInterfaces)
{
    GameObject* go = GameObject::Create("Target");
    Dummy* d = go->AddComponent<Dummy>();
    Ref<ITarget> viaInterface(static_cast<ITarget*>(d));
    Ref<Dummy> direct(d);
    Ref<Behaviour> widened = direct;
    // The id is the component's own whichever base the Ref was made from, so Refs of different
    // types to one object agree.
    EXPECT_EQ(viaInterface.Id(), d->GetInstanceID());
    EXPECT_EQ(widened.Get(), d);
    EXPECT_TRUE(direct == Ref<Dummy>(d));
    EXPECT_TRUE(direct == d);
    EXPECT_FALSE(direct == nullptr);
    EXPECT_TRUE(Ref<Dummy>() == nullptr);
    // An empty Ref never had a target, which is kept apart from one whose target was destroyed.
    EXPECT_FALSE(Ref<Dummy>().IsGone());
    EXPECT_EQ(std::hash<Ref<Dummy>>{}(direct), std::hash<uint64_t>{}(d->GetInstanceID()));

    Destroy(go);
    Frame();
    EXPECT_FALSE(viaInterface);
    EXPECT_TRUE(direct == nullptr) << "a gone Ref compares equal to null";
    EXPECT_TRUE(direct == Ref<Dummy>(direct)) << "and still equal to itself by id";
    // Using a gone Ref throws instead of reading freed memory.
    EXPECT_THROW((void)direct->name, MissingReference);
}

} // namespace
} // namespace core_test
