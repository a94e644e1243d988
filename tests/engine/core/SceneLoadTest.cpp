// Scene loads by name through the installed loader, and objects kept across them.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

using SceneLoad = CoreTest;

// Two loads run here: a direct LoadSceneNow that sets the stage, then a queued LoadScene that a
// Frame carries out. The journal is cleared between them, so every order check below reads only
// the second load.
TEST_F(SceneLoad, KeptObjectsSurviveAndTheOldSceneGoesBeforeTheNewIsMade)
{
    int loads = 0;
    world.SetSceneLoader([&loads](Scene& scene, const std::string& name) {
        ++loads;
        J().Add("loader " + name);
        GameObject::Create(name + " manager")->AddComponent<Probe>();
        return name == "Level1";
    });
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    EXPECT_EQ(world.ActiveScene().Name(), "Level1");
    Probe* keptProbe = nullptr;
    GameObject* kept = MakeProbe("Kept", &keptProbe);
    GameObject* keptChild = GameObject::Create("KeptChild", &kept->transform());
    DontDestroyOnLoad(keptChild); // works on its whole root tree
    // A Ref is used because the second load destroys this object. The Ref must then read as false,
    // where a raw pointer would dangle.
    Ref<GameObject> old(&world.ActiveScene().RootObjects().front()->transform().gameObject());
    ASSERT_EQ(old->name, "Level1 manager");
    // This frame lets Kept run its Start before the journal is cleared, which is what gives the
    // zero count of "Kept.Start" at the end its meaning.
    Frame();
    J().Clear();

    SceneManager::LoadScene("Level1");
    EXPECT_EQ(J().lines.size(), 0u) << "a load waits for the end of the frame";
    Frame();
    const int destroyed = J().IndexOf("Level1 manager.OnDestroy");
    const int loaded = J().IndexOf("loader Level1");
    // A negative index would pass the less-than check below, so the destroy line must first be
    // shown to exist.
    ASSERT_GE(destroyed, 0);
    EXPECT_LT(destroyed, loaded) << "old scene torn down before the new one's creation steps";
    EXPECT_LT(loaded, J().IndexOf("Level1 manager.Awake"));
    EXPECT_FALSE(old);
    EXPECT_EQ(kept->GetScene(), &world.PersistentScene());
    EXPECT_EQ(keptChild->GetScene(), &world.PersistentScene());
    EXPECT_FALSE(J().Has("Kept.OnDestroy"));
    EXPECT_TRUE(J().Has("Kept.Update"));
    EXPECT_EQ(SceneManager::ActiveScene(), &world.ActiveScene());
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u);
    EXPECT_EQ(loads, 2);
    // The new manager was made at the end of the previous frame, so its Start is looked for after
    // one more.
    Frame();
    EXPECT_EQ(J().Count("Level1 manager.Start"), 1);
    EXPECT_EQ(J().Count("Kept.Start"), 0) << "kept objects do not start again";
}

TEST_F(SceneLoad, FailuresAreErrorLines)
{
    LogCapture capture;
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no scene loader"));
    GameObject* stays = GameObject::Create("Stays");
    Ref<GameObject> ref(stays);
    SceneManager::LoadScene("Nowhere");
    Frame();
    EXPECT_TRUE(ref) << "without a loader nothing is torn down";

    world.SetSceneLoader([](Scene&, const std::string&) { return false; });
    capture.Clear();
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Broken\" failed to load"));

    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception does not leave LoadSceneNow: it becomes a false result and an error line that
    // carries its text.
    world.SetSceneLoader([](Scene&, const std::string&) -> bool { throw std::runtime_error("bad file"); });
    capture.Clear();
    EXPECT_FALSE(world.LoadSceneNow("Throws"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad file"));
}

TEST_F(SceneLoad, ObjectsMadeWhileTheSceneUnloadsGoWithIt)
{
    world.SetSceneLoader([](Scene&, const std::string&) { return true; });
    Probe* p = nullptr;
    MakeProbe("Spawner", &p);
    // The old scene is already being torn down when this creates an object. Leftover still gets
    // its Awake at once, but it must not leak into the scene that follows, hence the root count of
    // 0 below.
    p->onDestroy = [](Probe&) { GameObject::Create("Leftover")->AddComponent<Probe>(); };
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_TRUE(J().Has("Leftover.Awake"));
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
    EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
}

TEST_F(SceneLoad, TheTimeScaleSurvivesALoad)
{
    world.SetSceneLoader([](Scene&, const std::string&) { return true; });
    Time::SetTimeScale(0.5f);
    SceneManager::LoadScene("Next");
    Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // Time is reached through static calls, so the scale is put back to 1 for whatever runs next.
    Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace core_test
