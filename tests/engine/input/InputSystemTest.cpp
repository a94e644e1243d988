/*
 * Runs a World with an InputSystem and a behaviour that records what its Update reads, then
 * compares the record with one expected row per frame. Input injected between two ticks shows in
 * the next tick, and its press or release edge lasts for that tick alone. Input is static state
 * that outlives the World, so the test resets it before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Writes down, frame by frame, what its Update saw.
class KeyWatcher : public Behaviour {
    ENGINE_COMPONENT(KeyWatcher)

    struct Seen {
        bool down = false;
        bool held = false;
        bool up = false;
        bool touch = false;
    };
    std::vector<Seen> frames;

protected:
    void Update() override
    {
        frames.push_back({Input::GetKeyDown(KeyCode::U), Input::GetKey(KeyCode::U), Input::GetKeyUp(KeyCode::U),
                          Input::GetMouseButtonDown(0)});
    }
};

TEST(InputSystem, AnEdgeIsSeenByExactlyOneFrameOfUpdates)
{
    Input::Reset();
    World world;
    world.AddSystem(std::make_unique<InputSystem>(false));
    KeyWatcher* const watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    world.Tick(0.02f);  // frame 0: nothing
    Input::InjectKey(KeyCode::U, true);
    // The pointer is never released, so the touch column going back to false in frame 2 shows that
    // it tracks the press and not the hold.
    Input::InjectPointerDown(5, 5);
    world.Tick(0.02f);  // frame 1: pressed
    world.Tick(0.02f);  // frame 2: held
    Input::InjectKey(KeyCode::U, false);
    world.Tick(0.02f);  // frame 3: released
    world.Tick(0.02f);  // frame 4: nothing

    // Stops the test here if a frame is missing, since the loop below indexes five entries.
    ASSERT_EQ(watcher->frames.size(), 5u);
    const bool down[] = {false, true, false, false, false};
    const bool held[] = {false, true, true, false, false};
    const bool up[] = {false, false, false, true, false};
    const bool touch[] = {false, true, false, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watcher->frames[i].down, down[i]);
        EXPECT_EQ(watcher->frames[i].held, held[i]);
        EXPECT_EQ(watcher->frames[i].up, up[i]);
        EXPECT_EQ(watcher->frames[i].touch, touch[i]);
    }
    Input::Reset();
}

} // namespace
} // namespace engine
