/*
 * Checks EventManager, a scene component whose static calls subscribe, unsubscribe and trigger
 * listeners without arguments by string key. The fixture builds a new world with one manager for
 * each test, and listeners append their tags to a journal that the test compares. Subscriptions
 * belong to the manager instance and end with it, so tests need no clean-up. The last two tests
 * destroy or replace the manager to check what the static calls do then.
 */
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

#include "engine/core/Core.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

struct Hearer {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Hear() { journal->push_back(tag); }
    // Makes a new listener on each call. Those of one Hearer compare equal, so a.Listener() can be
    // passed to StopListening without keeping the one that was added.
    EventManager::Listener Listener() { return EventManager::Listener(this, &Hearer::Hear); }
};

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest()
    {
        // Only "WithManager" brings a manager; another name gives an empty scene that still counts
        // as loaded.
        world.SetSceneLoader([](engine::Scene&, const std::string& name) {
            if (name == "WithManager") {
                engine::GameObject::Create("Events")->AddComponent<EventManager>();
            }
            return true;
        });
        manager = engine::GameObject::Create("Events")->AddComponent<EventManager>();
    }

    engine::World world;
    EventManager* manager = nullptr;
    std::vector<std::string> journal;
    Hearer a{&journal, "a"};
    Hearer b{&journal, "b"};
};

TEST_F(EventManagerTest, StopRemovesTheMostRecentEqualSubscription)
{
    const std::string key(EventNames::EnterNextWave);
    EventManager::StartListening(key, a.Listener());
    EventManager::StartListening(key, b.Listener());
    EventManager::StartListening(key, a.Listener());
    EventManager::TriggerEvent(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"})) << "subscribed twice, called twice";

    journal.clear();
    // The chain a, b, a loses its later a and becomes a, b. Losing the first would give b, a.
    EventManager::StopListening(key, a.Listener());
    EventManager::TriggerEvent(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

    // Absent listeners change nothing: another object, a lambda never added.
    Hearer c{&journal, "c"};
    journal.clear();
    EventManager::StopListening(key, c.Listener());
    EventManager::StopListening(key, EventManager::Listener([] {}));
    // Unlike EventCenter::RemoveListener, a stop under a key nobody subscribed to throws nothing.
    EventManager::StopListening("NeverSubscribed", a.Listener());
    EventManager::TriggerEvent(key);
    EventManager::TriggerEvent("NeverSubscribed");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

    // An emptied chain is simply silent, and can be filled again.
    journal.clear();
    EventManager::StopListening(key, a.Listener());
    EventManager::StopListening(key, b.Listener());
    EventManager::TriggerEvent(key);
    EXPECT_TRUE(journal.empty());
    EventManager::StartListening(key, b.Listener());
    EventManager::TriggerEvent(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(EventManagerTest, TriggerCallsTheChainAsItStoodWhenItBegan)
{
    const std::string key = "Snapshot";
    EventManager::Listener self;
    // The lambda reads self when it runs, not when it is made, so by then self holds the finished
    // listener and can be matched for removal.
    self = EventManager::Listener([&] {
        journal.push_back("self");
        EventManager::StopListening(key, self);
        EventManager::StartListening(key, b.Listener());
    });
    EventManager::StartListening(key, self);
    EventManager::StartListening(key, a.Listener());

    // The chain becomes a, b while this call runs, yet b waits for the next trigger.
    EventManager::TriggerEvent(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "a"}));
    journal.clear();
    EventManager::TriggerEvent(key);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, ListenerExceptionEndsTheTriggerAndReachesTheRaiser)
{
    EventManager::StartListening("Boom", EventManager::Listener([] { throw std::runtime_error("listener failed"); }));
    // Subscribed behind the throwing listener, so an empty journal proves that the trigger stopped
    // at the exception.
    EventManager::StartListening("Boom", a.Listener());
    EXPECT_THROW(EventManager::TriggerEvent("Boom"), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, EmptyListenerIsRefusedWithAnErrorLine)
{
    engine::LogCapture log;
    EventManager::StartListening("Empty", EventManager::Listener());
    // Triggering as well makes the single error below cover both calls: the refused subscription
    // logs, the trigger that finds no listener does not.
    EventManager::TriggerEvent("Empty");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Empty"));
}

TEST_F(EventManagerTest, GoneManagerIgnoresStopsAndLogsOnLookups)
{
    EventManager::StartListening("Wave", a.Listener());
    EXPECT_EQ(EventManager::instance(), manager);

    engine::Destroy(&manager->gameObject());
    // The tick completes the destruction; the static calls after it meet a scene without a
    // manager.
    world.Tick(0.02f);

    // Capturing starts only now, so lines written during the destruction cannot disturb the
    // counts.
    engine::LogCapture log;
    EventManager::StopListening("Wave", a.Listener());
    EXPECT_TRUE(log.Lines().empty()) << "a stop after the manager is gone neither looks up nor logs";

    EventManager::TriggerEvent("Wave");
    EventManager::StartListening("Wave", a.Listener());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "each lookup says the scene lacks a manager";
    // Asked after the errors are counted, so that this further lookup cannot change the number.
    EXPECT_EQ(EventManager::instance(), nullptr);
}

TEST_F(EventManagerTest, NewSceneBringsAManagerWithAnEmptyTable)
{
    EventManager::StartListening("Wave", a.Listener());
    // Read before the load, while the old manager still exists. Ids are compared and not pointers,
    // because a new object may get the old one's address.
    const uint64_t oldId = manager->GetInstanceID();
    engine::SceneManager::LoadScene("WithManager");
    world.Tick(0.02f);

    EventManager* fresh = EventManager::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetInstanceID(), oldId);
    // The subscription of a went with the old manager, so the same key now reaches nobody.
    EventManager::TriggerEvent("Wave");
    EXPECT_TRUE(journal.empty());

    EventManager::StartListening("Wave", b.Listener());
    EventManager::TriggerEvent("Wave");
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

} // namespace
} // namespace game
