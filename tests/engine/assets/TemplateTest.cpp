// Templates built into prototype trees, copied by Instantiate, and scenes
// built from their files.

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Built from the source directory set at compile time, so the tests find their data whatever the
// working directory is. Messages show this root as "assets/".
const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/assets/data";

// A behaviour with a single value, which also serves as the target of the component references in
// TestGun.
class TestMover : public Behaviour {
    ENGINE_COMPONENT(TestMover)
public:
    Vector3 Velocity;
    template <class V>
    void Fields(V& v)
    {
        v("Velocity", Velocity);
    }
};

// A plain Component, not a Behaviour, so it has no "enabled" key. template_keys.json relies on
// that: the key is reported as unknown, with Value as the only known field.
class TestTint : public Component {
    ENGINE_COMPONENT(TestTint)
public:
    Color Value;
    template <class V>
    void Fields(V& v)
    {
        v("Value", Value);
    }
};

// Holds each kind of reference a designer can write: to an object, to a component, to a list of
// objects and to another template. It also records what happened when it woke, so the tests can
// check the order of loading and waking.
class TestGun : public Behaviour {
    ENGINE_COMPONENT(TestGun)
public:
    float Speed = 1;
    // In JSON this is a path from the template's root, such as "Barrel/Muzzle", with "." for the
    // root itself. A Ref is redirected when the tree is copied, so each copy points into itself.
    Ref<Transform> Muzzle;
    Ref<TestMover> Partner;
    // Names a template file and gives access to its shared prototype. Unlike a Ref, it is not
    // redirected by copying.
    TemplateRef Bullet;
    std::vector<Ref<GameObject>> Targets;
    // What Awake saw, to show references are set before anything wakes.
    Transform* muzzleAtAwake = nullptr;
    // Stays 0 on a prototype and must be exactly 1 on an instantiated object.
    int awakeCalls = 0;

    void Awake() override
    {
        ++awakeCalls;
        // Takes the pointer at this moment. If references were resolved after waking, this would
        // stay null even though Muzzle looks right later.
        muzzleAtAwake = Muzzle.Get();
    }

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed, Above(0));
        v("Muzzle", Muzzle);
        v("Partner", Partner);
        v("Bullet", Bullet);
        v("Targets", Targets);
    }
};

// Registration is what lets a file name the class in "type"; the registered names also supply the
// "did you mean" suggestion for a misspelt one.
REGISTER_COMPONENT(TestMover);
REGISTER_COMPONENT(TestTint);
REGISTER_COMPONENT(TestGun);

// A plain record rather than a component, used to show that an asset which is not an object tree
// can also refer to a template.
struct EffectConfig {
    float Speed = 1;
    TemplateRef Hit;
    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
        v("Hit", Hit, Required);
    }
};

// Keeps one string per error, so a comparison checks their number and order as well as their text.
std::vector<std::string> Messages(const AssetErrors& errors)
{
    std::vector<std::string> out;
    for (const AssetError& e : errors) out.emplace_back(e.what());
    return out;
}

TEST(AssetTemplate, BuildsAPrototypeTreeWithComponentsAndReferences)
{
    AssetDatabase db(kData);
    const GameObject* gun = db.LoadTemplate("templates/gun.json");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list after a good load.
    ASSERT_NE(gun, nullptr) << Messages(db.Errors()).front();
    EXPECT_TRUE(gun->IsPrototype());
    EXPECT_EQ(gun->name, "Gun");
    EXPECT_EQ(gun->tag, "Player");
    EXPECT_EQ(gun->transform().LocalPosition(), Vector3(1, 2, 0));
    ASSERT_EQ(gun->transform().ChildCount(), 1);
    const GameObject& barrel = gun->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(barrel.IsPrototype());
    const Transform* muzzle = gun->transform().Find("Barrel/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->LocalPosition(), Vector3(0, 1, 0));

    const TestGun* component = gun->GetComponent<TestGun>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Speed, 4.0f);
    // Inside the prototype, references point at the prototype's own parts. Instantiate later has
    // to map these to the matching parts of the copy.
    EXPECT_EQ(component->Muzzle.Get(), muzzle);
    EXPECT_EQ(component->Partner.Get(), barrel.GetComponent<TestMover>());
    ASSERT_EQ(component->Targets.size(), 2u);
    EXPECT_EQ(component->Targets[0].Get(), gun);
    EXPECT_EQ(component->Targets[1].Get(), &barrel);
    EXPECT_EQ(component->awakeCalls, 0); // prototypes never run a step

    // A template naming another, and one naming itself.
    const GameObject* bullet = db.LoadTemplate("templates/bullet.json");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(component->Bullet.Get(), bullet);
    EXPECT_EQ(component->Bullet.Path(), "templates/bullet.json");
    // The bullet names itself. That works because a TemplateRef points at the one prototype and
    // does not copy it; a child built from its own template would never end, and is refused in
    // template_self.json.
    EXPECT_EQ(bullet->GetComponent<TestGun>()->Bullet.Get(), bullet);
    EXPECT_FALSE(bullet->GetComponent<TestGun>()->Enabled());
    EXPECT_EQ(bullet->layer, 8);
    EXPECT_EQ(bullet->GetComponent<TestTint>()->Value, Color(2, 0.5f, 0, 1));
    EXPECT_EQ(bullet->name, "bullet");
    // Different spellings of a path must lead to one prototype, otherwise comparing template
    // pointers would mean nothing.
    EXPECT_EQ(db.LoadTemplate("templates/./bullet.json"), bullet);
    EXPECT_FALSE(db.HasErrors());
}

TEST(AssetTemplate, EachCopyReferencesItsOwnTree)
{
    // The copies are live objects that wake up, so a World has to exist before Instantiate;
    // loading a prototype, as in the test above, needs none.
    World world;
    AssetDatabase db(kData);
    const GameObject* gun = db.LoadTemplate("templates/gun.json");
    ASSERT_NE(gun, nullptr);

    // The position given here replaces the one stored in the template, (1, 2, 0), so the copy ends
    // up at (5, 0, 0).
    GameObject* first = Instantiate(*gun, Vector3(5, 0, 0), Quaternion::Identity());
    GameObject* second = Instantiate(*gun);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (GameObject* copy : {first, second}) {
        EXPECT_FALSE(copy->IsPrototype());
        const TestGun* component = copy->GetComponent<TestGun>();
        ASSERT_NE(component, nullptr);
        Transform* muzzle = copy->transform().Find("Barrel/Muzzle");
        ASSERT_NE(muzzle, nullptr);
        EXPECT_EQ(component->Muzzle.Get(), muzzle);
        // The reference was already redirected to this copy's muzzle when Awake ran, not just
        // afterwards.
        EXPECT_EQ(component->muzzleAtAwake, muzzle);
        EXPECT_EQ(component->awakeCalls, 1);
        EXPECT_EQ(component->Partner.Get(), copy->transform().Find("Barrel")->gameObject().GetComponent<TestMover>());
        EXPECT_EQ(component->Targets[0].Get(), copy);
        // The template reference still names the shared prototype.
        EXPECT_EQ(component->Bullet.Get(), db.LoadTemplate("templates/bullet.json"));
    }
    // Guards against both copies sharing one muzzle.
    EXPECT_NE(first->GetComponent<TestGun>()->Muzzle.Get(), second->GetComponent<TestGun>()->Muzzle.Get());
    // Redirecting references must change the copies only. If it wrote into the prototype, every
    // later copy would start from wrong pointers.
    EXPECT_EQ(gun->GetComponent<TestGun>()->Muzzle.Get(), gun->transform().Find("Barrel/Muzzle"));
    EXPECT_EQ(first->transform().Position(), Vector3(5, 0, 0));
}

TEST(AssetTemplate, ChildrenMayBeCopiesOfOtherTemplates)
{
    AssetDatabase db(kData);
    const GameObject* holder = db.LoadTemplate("templates/holder.json");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->transform().ChildCount(), 2);
    // This child comes from another template but belongs to a prototype tree, so it must be a
    // prototype as well and not a live object.
    const GameObject& shot = holder->transform().GetChild(0)->gameObject();
    EXPECT_EQ(shot.name, "Shot");
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_TRUE(shot.IsPrototype());
    EXPECT_EQ(shot.transform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(shot.tag, "Bullet");
    EXPECT_EQ(shot.GetComponent<TestMover>()->Velocity, Vector3(0, 5, 0));
    EXPECT_EQ(holder->transform().GetChild(1)->gameObject().name, "Plain");
}

TEST(AssetTemplate, BrokenTemplatesNameFileAndField)
{
    struct Case {
        const char* path;
        std::vector<std::string> messages;
    };
    // The order of messages matters. A missing template is reported first under its own path and
    // then at the place that uses it, and template_keys.json gives three messages in one load
    // because reading continues past the first error.
    const Case cases[] = {
        {"bad/template_unknown_component.json",
         {"assets/bad/template_unknown_component.json: /components/0/type: unknown component \"TestMvoer\" (did you "
          "mean \"TestMover\"?)"}},
        {"bad/template_bad_ref.json",
         {"assets/bad/template_bad_ref.json: /components/0/Muzzle: no object \"Nope\" in this template"}},
        {"bad/template_wrong_component.json",
         {"assets/bad/template_wrong_component.json: /components/0/Partner: \".\" has no TestMover"}},
        {"bad/template_self.json",
         {"assets/bad/template_self.json: /children/0/template: \"bad/template_self.json\" would contain a copy of "
          "itself"}},
        {"bad/template_field.json",
         {"assets/bad/template_field.json: /children/0/components/0/Velocity: expected [x, y, z], got \"fast\""}},
        {"bad/template_keys.json",
         {"assets/bad/template_keys.json: /layer: must be <= 31, got 40",
          "assets/bad/template_keys.json: /colour: unknown field (known fields: name, active, layer, tag, transform)",
          "assets/bad/template_keys.json: /components/0/enabled: unknown field (known fields: Value)"}},
        {"bad/template_transform.json",
         {"assets/bad/template_transform.json: /components/0/type: every object has its Transform; set it with the "
          "object's \"transform\"",
          "assets/bad/template_transform.json: /components/1: missing \"type\" (the component's class)"}},
        {"bad/template_missing.json",
         {"assets/templates/none.json: file not found",
          "assets/bad/template_missing.json: /children/0/template: cannot use \"templates/none.json\": it has errors"}},
    };
    // Counted before any database exists. Each database below lives for one turn of the loop, so
    // by the final check everything it owned must be gone.
    const std::size_t liveBefore = Object::LiveCount();
    for (const Case& c : cases) {
        AssetDatabase db(kData);
        LogCapture log;
        EXPECT_EQ(db.LoadTemplate(c.path), nullptr) << c.path;
        EXPECT_EQ(Messages(db.Errors()), c.messages) << c.path;
        // A second request for a broken template also gives null but adds no messages: the failure
        // is remembered, so a template used in many places is reported once.
        EXPECT_EQ(db.LoadTemplate(c.path), nullptr) << c.path;
        EXPECT_EQ(db.Errors().size(), c.messages.size()) << c.path;
    }
    EXPECT_EQ(Object::LiveCount(), liveBefore); // half-built trees are freed
}

TEST(AssetTemplate, ResourcesAndAssetsNameTemplates)
{
    AssetDatabase db(kData);
    // Resources::Load takes no database, so it works on the current one. This has to come before
    // the first such call.
    db.MakeCurrent();
    // A Resources name has neither the folder nor the extension: "Particles/EnemySpawnEffect" is
    // the file Resources/Particles/EnemySpawnEffect.json, and loading by that full path below
    // gives the same object.
    const GameObject* effect = Resources::Load<GameObject>("Particles/EnemySpawnEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name, "EnemySpawnEffect");
    EXPECT_EQ(effect->GetComponent<TestTint>()->Value, Color(1, 1, 0, 1));
    EXPECT_EQ(db.Load<GameObject>("Resources/Particles/EnemySpawnEffect.json"), effect);

    const EffectConfig* config = Resources::Load<EffectConfig>("Properties/Effect");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Hit.Get(), db.LoadTemplate("templates/bullet.json"));

    // "inline" stands in for a file path in messages. Any error makes the whole load return null,
    // even though Speed read well, whereas ReadRecord leaves a partly filled record.
    const std::shared_ptr<const EffectConfig> missing = db.LoadFromText<EffectConfig>(R"({"Speed": 1})", "inline");
    EXPECT_EQ(missing, nullptr);
    EXPECT_STREQ(db.Errors().back().what(), "inline: /Hit: missing required field");
}

TEST(AssetTemplate, WrittenTreeReadsBackTheSame)
{
    AssetDatabase db(kData);
    const GameObject* gun = db.LoadTemplate("templates/gun.json");
    ASSERT_NE(gun, nullptr);
    const Json written = WriteObjectTree(*gun);
    // Pointers are turned back into what a designer would write: a path from the root, "." for the
    // root itself, and the file path for a template.
    EXPECT_EQ(written["components"][0]["Muzzle"], "Barrel/Muzzle");
    EXPECT_EQ(written["components"][0]["Targets"][0], ".");
    EXPECT_EQ(written["components"][0]["Bullet"], "templates/bullet.json");

    // Made by hand, so no database owns it; it has to be released with DestroyPrototype at the end
    // of the test.
    GameObject* copy = GameObject::CreatePrototype("copy");
    // Reading needs the database here because the Bullet field names a template to load.
    ReadContext context("written", &db);
    TemplateScope scope(copy);
    // Has to be set before reading, so that references know which tree their paths belong to.
    context.SetObjects(&scope);
    ReadObjectTree(written, *copy, context);
    // A component can name an object that has not been built yet, as the gun on the root does with
    // "Barrel/Muzzle". Such references wait until the whole tree exists and are resolved here, so
    // errors and values are only complete after this call.
    scope.RunDeferred();
    EXPECT_TRUE(Messages(context.Errors()).empty());
    EXPECT_EQ(WriteObjectTree(*copy), written);
    GameObject::DestroyPrototype(copy);
}

TEST(AssetScene, LoadSceneByNameBuildsItFromItsFile)
{
    World world;
    AssetDatabase db(kData);
    // The world asks the installed loader to build a scene from its name, so this comes before the
    // first LoadScene.
    InstallSceneLoader(world, &db);
    SceneManager::LoadScene("Level1");
    // LoadScene only requests the change; the tick carries it out, so the checks have to come
    // after it.
    world.Tick(0.02f);

    Scene* scene = SceneManager::ActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "Level1");
    ASSERT_EQ(scene->RootCount(), 3u);
    GameObject* player = GameObject::Find("Player");
    GameObject* manager = GameObject::Find("Manager");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(player->IsPrototype());
    EXPECT_EQ(player->GetScene(), scene);
    EXPECT_EQ(player->transform().Position(), Vector3(0, -3, 0));
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr); // inactive
    // Find skips inactive objects, so the root list is used to show that Hidden was built all the
    // same.
    EXPECT_EQ(scene->RootObjects()[2]->name, "Hidden");

    // A reference across roots points at the scene's copy, and was set before Awake.
    const TestGun* managerGun = manager->GetComponent<TestGun>();
    Transform* muzzle = player->transform().Find("Barrel/Muzzle");
    EXPECT_EQ(managerGun->Muzzle.Get(), muzzle);
    EXPECT_EQ(managerGun->muzzleAtAwake, muzzle);
    EXPECT_EQ(managerGun->Partner.Get(), player->transform().Find("Barrel")->gameObject().GetComponent<TestMover>());
    EXPECT_EQ(player->GetComponent<TestGun>()->Muzzle.Get(), muzzle);
    EXPECT_EQ(player->GetComponent<TestGun>()->awakeCalls, 1);

    // Loaded again (a restart): a fresh copy of everything.
    SceneManager::LoadScene("Level1");
    world.Tick(0.02f);
    // Still 3 and not 6: the new copy replaces the old scene instead of being added to it.
    // Pointers taken before the reload belong to the old scene, so Player is looked up again.
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 3u);
    EXPECT_NE(GameObject::Find("Player"), nullptr);
    EXPECT_FALSE(db.HasErrors());
}

TEST(AssetScene, BrokenOrMissingSceneAddsNothingAndSaysWhy)
{
    World world;
    AssetDatabase db(kData);
    InstallSceneLoader(world, &db);
    LogCapture log;
    // LoadSceneNow returns the outcome at once, so no tick is needed.
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    // Only the second root is broken, yet the first is not kept either: a scene is added whole or
    // not at all.
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0u);
    // A scene file is a list of roots, so the path starts with the root's index, here 1.
    EXPECT_EQ(Messages(db.Errors()),
              std::vector<std::string>{
                  "assets/scenes/Broken.json: /1/components/0/Muzzle: no object \"Nobody/Muzzle\" in this scene"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no object \"Nobody/Muzzle\" in this scene"));

    EXPECT_FALSE(world.LoadSceneNow("Level9"));
    EXPECT_STREQ(db.Errors().back().what(), "assets/scenes/Level9.json: file not found");
    // The name is placed into "scenes/<name>.json" first. From there, one ".." leads back to the
    // assets folder and the second one leaves it, which is refused before a file is looked for.
    EXPECT_FALSE(world.LoadSceneNow("../../outside"));
    EXPECT_STREQ(db.Errors().back().what(), "\"scenes/../../outside.json\" climbs out of assets/");
}

} // namespace
} // namespace engine
