/*
 * Checks how Singleton's Instance() chooses its result: the instance it remembers, one found in
 * the scene, a new one it makes, or null after an instance was destroyed. The tests create,
 * destroy and load objects between calls to Instance() and compare the pointers or ids it returns.
 * Null lasts within a world until another instance is placed by hand, and a new world starts
 * afresh.
 */
#include "game/Utils/Singleton.h"

#include "engine/core/Core.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// One manager type per case: the mark and the remembered instance are per type
// and outlive a test's world.
class MadeManager : public Singleton<MadeManager> {
    ENGINE_COMPONENT(MadeManager)
};
class PlacedManager : public Singleton<PlacedManager> {
    ENGINE_COMPONENT(PlacedManager)
};
class KeptManager : public Singleton<KeptManager> {
    ENGINE_COMPONENT(KeptManager)
};
class SceneManagerKind : public Singleton<SceneManagerKind> {
    ENGINE_COMPONENT(SceneManagerKind)
};
class WorldManager : public Singleton<WorldManager> {
    ENGINE_COMPONENT(WorldManager)
};

// Scenes built by the tests' loader: each holds the named managers.
void InstallLoader(engine::World& world)
{
    // "WithPlaced" holds a SceneManagerKind, not a PlacedManager. Names without a branch, such as
    // "Empty", load as scenes without managers.
    world.SetSceneLoader([](engine::Scene&, const std::string& name) {
        if (name == "WithKept") {
            engine::GameObject::Create("Kept")->AddComponent<KeptManager>();
        } else if (name == "WithPlaced") {
            engine::GameObject::Create("Placed")->AddComponent<SceneManagerKind>();
        }
        return true;
    });
}

TEST(Singleton, MakesOneKeptInstanceWhenTheSceneHasNone)
{
    engine::World world;
    InstallLoader(world);

    // Nothing of this type exists yet, so this call has to make the object and name it after the
    // type.
    MadeManager* made = MadeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "(singleton) MadeManager");
    EXPECT_EQ(MadeManager::Instance(), made);
    EXPECT_EQ(engine::FindObjectsOfType<MadeManager>().size(), 1u) << "a second call makes nothing";

    world.LoadSceneNow("Empty");
    world.Tick(0.02f);
    EXPECT_EQ(MadeManager::Instance(), made) << "kept across the scene load";
    // Living in the persistent scene is what carries the object through the load.
    EXPECT_EQ(made->gameObject().GetScene(), &world.PersistentScene());
}

TEST(Singleton, YieldsThePlacedInstanceAndNothingAfterItsDestruction)
{
    engine::World world;
    PlacedManager* placed = engine::GameObject::Create("Placed")->AddComponent<PlacedManager>();
    world.Tick(0.02f);

    EXPECT_EQ(PlacedManager::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<PlacedManager>().size(), 1u);

    engine::Destroy(&placed->gameObject());
    world.Tick(0.02f);
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    // A further frame must not clear the mark, or the next call would make a new object.
    world.Tick(0.02f);
    EXPECT_EQ(PlacedManager::Instance(), nullptr) << "nothing is made while the mark is set";
    EXPECT_TRUE(engine::FindObjectsOfType<PlacedManager>().empty());

    // Placing an instance by hand ends the null state: it is found at once, without a tick.
    PlacedManager* next = engine::GameObject::Create("Next")->AddComponent<PlacedManager>();
    EXPECT_EQ(PlacedManager::Instance(), next);
}

TEST(Singleton, MadeInstanceWinsOverTheOneANewSceneBrings)
{
    engine::World world;
    InstallLoader(world);
    KeptManager* made = KeptManager::Instance();
    ASSERT_NE(made, nullptr);

    world.LoadSceneNow("WithKept");
    world.Tick(0.02f);
    // The scene's own copy is not removed, so two exist side by side and only the remembered one
    // is handed out.
    EXPECT_EQ(engine::FindObjectsOfType<KeptManager>().size(), 2u);
    EXPECT_EQ(KeptManager::Instance(), made);
}

TEST(Singleton, SceneLoadSwapsAPlacedManagerForTheNewScenes)
{
    engine::World world;
    InstallLoader(world);
    ASSERT_TRUE(world.LoadSceneNow("WithPlaced"));
    SceneManagerKind* first = SceneManagerKind::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Placed");
    // Kept as a number because first must not be read once its scene is gone.
    const uint64_t firstId = first->GetInstanceID();

    engine::SceneManager::LoadScene("WithPlaced");
    world.Tick(0.02f);

    SceneManagerKind* second = SceneManagerKind::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    // A made object would be called "(singleton) SceneManagerKind", so the name tells the two
    // origins apart.
    EXPECT_EQ(second->gameObject().name, "Placed") << "found in the new scene, not made";
}

TEST(Singleton, ANewWorldStartsWithoutTheOldWorldsShutDownMark)
{
    uint64_t firstId = 0;
    {
        // The inner block ends this world before the second begins, so the two never overlap.
        engine::World first;
        firstId = WorldManager::Instance()->GetInstanceID();
    } // tearing the world down destroys the manager and sets the mark

    engine::World second;
    WorldManager* fresh = WorldManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // This also needs ids to go on across worlds: if each world counted from the start again, the
    // two could be equal.
    EXPECT_NE(fresh->GetInstanceID(), firstId);

    engine::Destroy(&fresh->gameObject());
    second.Tick(0.02f);
    EXPECT_EQ(WorldManager::Instance(), nullptr) << "within one world the mark still holds";
}

} // namespace
} // namespace game
