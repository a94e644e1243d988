// A behaviour that rests its Update is passed by the frame step, keeps its
// place in the frame order, and is called again once it stops resting.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

class Rester : public Behaviour {
    ENGINE_COMPONENT(Rester)
public:
    std::function<void(Rester&)> onUpdate;

    void Rest(bool resting) { SetUpdateResting(resting); }
    void Update() override
    {
        J().Add(gameObject().name + ".Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { J().Add(gameObject().name + ".LateUpdate"); }
};

class Resting : public CoreTest {
protected:
    Rester* Make(const std::string& name)
    {
        return GameObject::Create(name)->AddComponent<Rester>();
    }
    // The Update lines of one frame.
    std::vector<std::string> Updates()
    {
        J().Clear();
        Frame();
        std::vector<std::string> out;
        for (const std::string& line : J().lines) {
            if (line.ends_with(".Update")) {
                out.push_back(line);
            }
        }
        return out;
    }
};

TEST_F(Resting, RestingBeforeTheFirstFrameSkipsOnlyUpdate)
{
    Rester* a = Make("A");
    Rester* b = Make("B");
    Make("C");
    b->Rest(true);
    EXPECT_TRUE(b->UpdateResting());

    J().Clear();
    Frame();
    EXPECT_EQ(J().Count("B.Update"), 0);
    EXPECT_EQ(J().Count("B.LateUpdate"), 1) << "resting covers Update alone";
    EXPECT_EQ(J().IndexOf("A.Update") < J().IndexOf("C.Update"), true);

    // Woken from a step that runs ahead of it in the same frame: called in its own place.
    a->onUpdate = [b](Rester&) { b->Rest(false); };
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update", "B.Update", "C.Update"}));
}

TEST_F(Resting, AWokenBehaviourKeepsItsPlaceThroughListSqueezes)
{
    Rester* first = Make("First");
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 12; ++i) {
        crowd.push_back(&Make("Crowd")->gameObject());
    }
    Rester* last = Make("Last");
    Frame();

    // Resting from inside its own Update, so it is passed from the next frame on.
    first->onUpdate = [](Rester& self) { self.Rest(true); };
    EXPECT_EQ(Updates().front(), "First.Update");
    first->onUpdate = nullptr;
    EXPECT_EQ(Updates().front(), "Crowd.Update");

    // Enough of the list ends for the world to squeeze out its holes; later arrivals go after.
    for (GameObject* go : crowd) {
        Destroy(go);
    }
    Frame();
    Make("Later");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"Last.Update", "Later.Update"}));

    first->Rest(false);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"First.Update", "Last.Update", "Later.Update"}));
    last->Rest(true);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"First.Update", "Later.Update"}));
}

TEST_F(Resting, ACopyStartsAwake)
{
    Rester* original = Make("Original");
    original->Rest(true);
    Frame();
    GameObject* copy = Instantiate(original->gameObject());
    copy->name = "Copy";
    EXPECT_FALSE(copy->GetComponent<Rester>()->UpdateResting());
    EXPECT_EQ(Updates(), (std::vector<std::string>{"Copy.Update"}));
}

} // namespace
} // namespace core_test
