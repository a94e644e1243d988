// Shooter owners other than the player's weapons: SimpleShooter firing on
// demand with its hook, BulletReplacer choosing each bullet's template by
// weight, and EquipmentShooter turning drops into weapon pickups or, past
// three weapons, into the weapon-upgrade screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletReplacer.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/BulletSpawners/RoundSpawner.h"
#include "game/Shooters/EquipmentShooter.h"
#include "game/Shooters/IProcessBullet.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The fixture seeds the generator with this before every test body, and one test seeds it again
// mid-way so that a second run repeats the first one's draws.
constexpr uint32_t kSeed = 424242u;

// Which template a bullet was made from.
class Kind : public Component {
    ENGINE_COMPONENT(Kind)
public:
    // KindsMade reads this back to tell which template a bullet came from, so a bullet has to
    // receive the value when it is made from its prototype.
    int id = 0;
    template <class V>
    void Fields(V& v)
    {
        v("id", id);
    }
};

// Placed before the shooter on its object: the first IProcessBullet there.
class Hook : public Behaviour, public IProcessBullet {
    ENGINE_COMPONENT(Hook)
public:
    // One entry per ProcessBullet call, in call order, so the size counts the calls and entry 0 is
    // the first bullet.
    std::vector<Ref<GameObject>> bullets;
    void ProcessBullet(GameObject& Obj) override { bullets.emplace_back(&Obj); }
};

// The weapon pickups stand in here: how many lie on the field and what each drop is given.
class TestEquipmentShooter : public EquipmentShooter {
    ENGINE_COMPONENT(TestEquipmentShooter)
public:
    // Set by hand before Shoot. Nothing here counts real objects, so a test that wants the new
    // drop included must add it to the number itself.
    int pickupsOnField = 0;
    // One entry per drop that was given a weapon, in order, so back() belongs to the latest shot.
    std::vector<std::shared_ptr<Weapon>> given;

protected:
    int CountWeaponPickups() const override { return pickupsOnField; }
    // Accepts every weapon and ignores the drop object, since the templates here are set up with
    // just a Kind. The pointer is moved into the list, which keeps the weapon alive for the checks
    // after Shoot has returned.
    bool GiveWeaponToPickup(GameObject&, std::shared_ptr<Weapon> weapon) override
    {
        given.push_back(std::move(weapon));
        return true;
    }
};

// The world is declared first, so it exists before the constructor body makes the prototypes and
// is still there when the destructor body destroys them.
class OwnersTest : public ::testing::Test {
protected:
    OwnersTest()
    {
        Random::InitState(kSeed);
        // Each id equals the index in templates, so a bullet of Kind 2 came from templates[2].
        for (int id = 0; id < 3; ++id) {
            GameObject* const p = GameObject::CreatePrototype("Shot" + std::to_string(id));
            p->AddComponent<Kind>()->id = id;
            templates.push_back(p);
        }
    }
    ~OwnersTest() override
    {
        for (GameObject* p : templates) GameObject::DestroyPrototype(p);
    }

    // `count` bullets of template 0, `interval` apart (a ring with interval 0 fires them all at once).
    std::shared_ptr<ShooterConfig> Config(int count, float interval, bool ring = false)
    {
        // ShootInterval is set on the concrete type inside each branch, before the pointer is
        // reduced to the base type. What follows needs just the base and is shared by both
        // patterns.
        std::shared_ptr<BulletSpawner> pattern;
        if (ring) {
            auto round = std::make_shared<RoundSpawner>();
            round->ShootInterval = interval;
            pattern = round;
        } else {
            auto direct = std::make_shared<DirectSpawner>();
            direct->ShootInterval = interval;
            pattern = direct;
        }
        pattern->ShootCount = count;
        pattern->SpawnTarget = Shooter::Target::Null;
        auto config = std::make_shared<ShooterConfig>();
        config->name = "owned";
        // The configuration refers to the prototype by pointer, so templates[0] has to outlive
        // every shot fired with it.
        config->Bullet = TemplateRef("", templates[0]);
        config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        // Holding both here keeps them alive until the fixture goes, whatever the asset references
        // themselves own.
        kept.push_back(pattern);
        kept.push_back(config);
        return config;
    }

    // Shooters and weapons take the base configuration type as const. The conversion shares
    // ownership with the original pointer and makes no second configuration.
    static AssetRef<ShooterConfigBase> AsAsset(const std::shared_ptr<ShooterConfig>& config)
    {
        return AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(config));
    }

    // The prototypes carry a Kind too, yet tests expect an empty list when nothing was fired, so
    // this relies on FindObjectsOfType leaving prototypes out. Destroyed bullets drop out once a
    // tick has passed.
    static std::vector<int> KindsMade()
    {
        std::vector<int> out;
        for (const Kind* k : FindObjectsOfType<Kind>()) out.push_back(k->id);
        return out;
    }

    World world;
    std::vector<GameObject*> templates;
    // Typed as void so that patterns, shooter configurations and weapon configurations can share
    // one list; shared_ptr still runs the right deleter for each.
    std::vector<std::shared_ptr<const void>> kept;
};

// ---- SimpleShooter ----------------------------------------------------------

TEST_F(OwnersTest, ShootBeforeTheFirstFrameInitialisesAndFiresInTheSameCallWithTheFirstHook)
{
    GameObject* const object = GameObject::Create("Turret");
    object->transform().SetPosition(Vector3(2, 3, 0));
    // Added before the shooter on purpose: SimpleShooter is an IProcessBullet as well, so the
    // order of the components decides which one a search for the first finds.
    Hook* const hook = object->AddComponent<Hook>();
    SimpleShooter* const gun = object->AddComponent<SimpleShooter>();
    gun->weapon = AsAsset(Config(1, 0.0f));

    // No tick has run yet, so the shooter can only have been made inside this call.
    gun->Shoot();
    EXPECT_TRUE(gun->IsInited);
    ASSERT_NE(gun->shooter, nullptr);
    // Both sides are compared as interface pointers, because a class with several bases can have a
    // different address for each of them.
    EXPECT_EQ(gun->shooter->iShooterOwner.Get(), static_cast<IShooterOwner*>(gun));
    EXPECT_EQ(gun->shooter->iProcessBulletObj.Get(), static_cast<IProcessBullet*>(hook));
    ASSERT_EQ(hook->bullets.size(), 1u); // the first bullet exists when Shoot returns
    EXPECT_EQ(hook->bullets[0]->transform().Position(), Vector3(2, 3, 0));
    EXPECT_EQ(gun->GetSpawnPoint(), Vector3(2, 3, 0));
    EXPECT_EQ(gun->ShootOwner(), gun);

    // Init only once: the first frame keeps the shooter.
    const std::shared_ptr<Shooter> made = gun->shooter;
    // The tick gives the component its first frame and the next line asks for Init outright;
    // neither may replace the shooter. Since made keeps the old one alive, a new one could not
    // take its address and pass the comparison by chance.
    world.Tick(0.02f);
    gun->Init();
    EXPECT_EQ(gun->shooter, made);

    // Without another hook the shooter is its own, and does nothing with the bullet.
    SimpleShooter* const plain = GameObject::Create("Plain")->AddComponent<SimpleShooter>();
    plain->weapon = AsAsset(Config(1, 0.0f));
    world.Tick(0.02f); // its first frame makes the shooter
    EXPECT_TRUE(plain->IsInited);
    plain->Shoot();
    EXPECT_EQ(plain->shooter->iProcessBulletObj.Get(), static_cast<IProcessBullet*>(plain));
}

TEST_F(OwnersTest, TwoShotsInOneFrameStartTwoBurstsThatEndWithTheObject)
{
    SimpleShooter* const gun = GameObject::Create("Turret")->AddComponent<SimpleShooter>();
    // Three bullets 0.1 apart: the first comes out within Shoot, the other two need later frames,
    // which is what keeps a routine running.
    gun->weapon = AsAsset(Config(3, 0.1f));
    gun->Shoot();
    gun->Shoot();
    // Two bursts with one bullet each so far. The second Shoot neither waits for the first burst
    // nor restarts it.
    EXPECT_EQ(KindsMade().size(), 2u);
    EXPECT_EQ(world.Routines().Count(), 2u);
    // Ten ticks of 0.05 make 0.5 seconds, well past the 0.2 seconds each burst still needs, so all
    // 2 * 3 = 6 bullets are out and both routines are finished.
    for (int i = 0; i < 10; ++i) world.Tick(0.05f);
    EXPECT_EQ(KindsMade().size(), 6u);
    EXPECT_EQ(world.Routines().Count(), 0u);

    gun->Shoot();
    EXPECT_EQ(world.Routines().Count(), 1u);
    // Destruction takes hold during the next tick, which must also end the burst that the object
    // started.
    Destroy(&gun->gameObject());
    world.Tick(0.05f);
    EXPECT_EQ(world.Routines().Count(), 0u);
    for (int i = 0; i < 10; ++i) world.Tick(0.05f);
    // Six from the first two bursts plus the one bullet the third fired at once. Its remaining two
    // never come, even after ten more ticks.
    EXPECT_EQ(KindsMade().size(), 7u);
}

TEST_F(OwnersTest, WithoutConfigurationItSaysSoOnceAndNeverFires)
{
    // The capture has to exist before the first Shoot, where the error is expected.
    LogCapture log;
    SimpleShooter* const gun = GameObject::Create("Unarmed")->AddComponent<SimpleShooter>();
    gun->Shoot();
    gun->Shoot();
    // Together with the two Shoot calls this is the third occasion to initialise, and still just
    // one error line may appear.
    world.Tick(0.02f);
    EXPECT_EQ(gun->shooter, nullptr);
    EXPECT_TRUE(KindsMade().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Unarmed\": no shooter configuration"));
    EXPECT_FALSE(gun->IsShooting());
}

TEST_F(OwnersTest, ACopyMakesAShooterOfItsOwn)
{
    SimpleShooter* const gun = GameObject::Create("Turret")->AddComponent<SimpleShooter>();
    gun->weapon = AsAsset(Config(1, 0.0f));
    gun->Index = 4;
    // The original is initialised before it is copied; otherwise the checks that the copy starts
    // without a shooter would pass trivially. Index is the contrast: a setting that does travel
    // with the copy.
    gun->Init();
    SimpleShooter* const copy = Instantiate(*gun);
    EXPECT_EQ(copy->Index, 4);
    EXPECT_FALSE(copy->IsInited);
    EXPECT_EQ(copy->shooter, nullptr);
    copy->Init();
    ASSERT_NE(copy->shooter, nullptr);
    EXPECT_NE(copy->shooter, gun->shooter);
}

// ---- BulletReplacer ---------------------------------------------------------

TEST_F(OwnersTest, AReplacerPicksEachBulletsTemplateByWeight)
{
    GameObject* const object = GameObject::Create("Turret");
    // Sits on the same object as the shooter, and its pick takes the place of the template named
    // in the configuration.
    BulletReplacer* const replacer = object->AddComponent<BulletReplacer>();
    // Template 0, the configuration's own, weighs nothing here.
    replacer->RandomObjs = {{3, TemplateRef("", templates[1])}, {1, TemplateRef("", templates[2])}, {0, TemplateRef("", templates[0])}};
    SimpleShooter* const gun = object->AddComponent<SimpleShooter>();
    // A ring with interval 0 makes all 400 bullets inside Shoot, so they can be counted without a
    // tick.
    gun->weapon = AsAsset(Config(400, 0.0f, true));
    gun->Shoot();

    const std::vector<int> kinds = KindsMade();
    ASSERT_EQ(kinds.size(), 400u);
    const long ones = std::count(kinds.begin(), kinds.end(), 1);
    const long twos = std::count(kinds.begin(), kinds.end(), 2);
    // Also proves that weight 0 is never drawn: a single bullet of template 0 would bring the sum
    // below 400.
    EXPECT_EQ(ones + twos, 400);
    // About three in four; with this seed the draw is fixed, the bounds only allow another generator.
    EXPECT_GT(ones, 270);
    // Weights 3 and 1 lead to 300 expected out of 400, with a standard deviation of about 8.7 (the
    // root of 400 * 0.75 * 0.25). The bounds lie 30 to either side, roughly three and a half
    // deviations.
    EXPECT_LT(ones, 330);

    // The same seed gives the same picks.
    std::vector<int> firstRun = kinds;
    // The first run's bullets must be gone before the second, or KindsMade would return 800
    // entries.
    for (Kind* k : FindObjectsOfType<Kind>()) Destroy(&k->gameObject());
    world.Tick(0.02f);
    // Reseeding comes after the tick and right before the shot, so nothing drawn during that frame
    // can shift the sequence.
    Random::InitState(kSeed);
    gun->Shoot();
    EXPECT_EQ(KindsMade(), firstRun);
}

TEST_F(OwnersTest, AnEmptyReplacerMakesNoBulletAndAGoneOneNoLongerPicks)
{
    GameObject* const object = GameObject::Create("Turret");
    BulletReplacer* const replacer = object->AddComponent<BulletReplacer>();
    SimpleShooter* const gun = object->AddComponent<SimpleShooter>();
    gun->weapon = AsAsset(Config(5, 0.0f, true));
    gun->Shoot();
    // With an empty list there is nothing to pick, and the shooter does not fall back to the
    // configured template: none of the five bullets appears.
    EXPECT_TRUE(KindsMade().empty());

    // The shooter was made while the replacer existed and is not made again, so the pick has to
    // stop when the component goes. From then on the configured template 0 is used.
    Destroy(replacer);
    world.Tick(0.02f);
    gun->Shoot();
    EXPECT_THAT(KindsMade(), ElementsAre(0, 0, 0, 0, 0));
}

// Uses no fixture: the templates come from JSON files written here and not from prototypes made in
// code.
TEST(BulletReplacerData, ANegativeWeightIsRefusedAtLoad)
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("replacer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the database reads them.
    std::ofstream(root / "templates" / "dot.json") << R"({"name": "Dot"})";
    std::ofstream(root / "templates" / "gun.json")
        << R"({"components": [{"type": "BulletReplacer", "RandomObjs": [{"weight": 2, "Obj": "templates/dot.json"},
                                                                        {"weight": -1, "Obj": "templates/dot.json"}]}]})";
    std::ofstream(root / "templates" / "fine.json")
        << R"({"components": [{"type": "BulletReplacer", "RandomObjs": [{"weight": 2, "Obj": "templates/dot.json"}]}]})";
    {
        // The inner scope ends the database, and with it the use of the loaded templates, before
        // the directory is removed.
        AssetDatabase db(root);
        // A refused template yields null and leaves an error that names both the field and the
        // rule.
        EXPECT_EQ(db.LoadTemplate("templates/gun.json"), nullptr);
        ASSERT_FALSE(db.Errors().empty());
        EXPECT_THAT(std::string(db.Errors().front().what()), ::testing::HasSubstr("RandomObjs"));
        EXPECT_THAT(std::string(db.Errors().front().what()), ::testing::HasSubstr("every weight must be >= 0"));
        db.ClearErrors();
        // The same component with just the valid entry loads, which pins the refusal above on the
        // negative weight and not on the file layout.
        const GameObject* const fine = db.LoadTemplate("templates/fine.json");
        ASSERT_NE(fine, nullptr);
        const BulletReplacer* const replacer = fine->GetComponent<BulletReplacer>();
        ASSERT_NE(replacer, nullptr);
        ASSERT_EQ(replacer->RandomObjs.size(), 1u);
        EXPECT_EQ(replacer->RandomObjs[0].Obj.Get()->name, "Dot");
    }
    std::filesystem::remove_all(root);
}

// ---- EquipmentShooter -------------------------------------------------------

class EquipmentTest : public OwnersTest {
protected:
    EquipmentTest()
    {
        // The event manager comes first because the listeners are registered a few lines further
        // down.
        GameObject::Create("Events")->AddComponent<EventManager>();
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        for (const char* name : {"FinishEquipWeapon", "PickWeapon"}) {
            // The captured name points to a string literal and stays valid. Events are appended as
            // they fire, so tests can check their order.
            EventManager::StartListening(name, EventManager::Listener(std::function<void()>(
                                                   [this, name] { events.emplace_back(name); })));
        }
        // One drop per Shoot, with two weapons to choose from. No player exists until a test calls
        // MakePlayer.
        dropper = GameObject::Create("Chest")->AddComponent<TestEquipmentShooter>();
        dropper->weapon = AsAsset(Config(1, 0.0f));
        for (const char* name : {"Blaster", "Spread"}) {
            auto config = std::make_shared<WeaponConfig>();
            config->name = name;
            config->shooter = AsAsset(Config(1, 0.0f));
            kept.push_back(config);
            dropper->weapons.push_back(AssetRef<WeaponConfig>(std::shared_ptr<const WeaponConfig>(config)));
        }
    }

    PlayerWeapon* MakePlayer(int weaponsHeld)
    {
        GameObject* const go = GameObject::Create("Player");
        Character* const player = go->AddComponent<Character>();
        PlayerWeapon* const holder = go->AddComponent<PlayerWeapon>();
        // Held weapons fire template 0 as well, so a shot from one of them would also turn up in
        // Drop.
        holder->AutoAttack = false;
        level->CurrentPlayer = player;
        // Fills existing slots by index and does not append, so weaponsHeld must stay within the
        // slots the holder has; the tests go up to 3.
        for (int i = 0; i < weaponsHeld; ++i) holder->weapons[static_cast<std::size_t>(i)] = dropper->weapons[0]->CreateWeapon();
        return holder;
    }

    // The drop that Shoot makes (the pattern fires one).
    GameObject* Drop()
    {
        const std::vector<Kind*> made = FindObjectsOfType<Kind>();
        // Gives null when nothing was fired. The table test destroys its drop after each case, so
        // there the last entry is the only one.
        return made.empty() ? nullptr : &made.back()->gameObject();
    }

    LevelManager* level = nullptr;
    TestEquipmentShooter* dropper = nullptr;
    std::vector<std::string> events;
};

TEST_F(EquipmentTest, WithoutAPlayerTheDropStaysAsItWas)
{
    // MakePlayer was not called, so neither path runs: no weapon is handed out and no event fires.
    dropper->Shoot();
    ASSERT_NE(Drop(), nullptr);
    EXPECT_FALSE(Drop()->IsDestroyRequested());
    EXPECT_TRUE(dropper->given.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(EquipmentTest, MoreThanThreeWeaponsOpenTheUpgradeScreenInsteadOfADrop)
{
    struct Case {
        const char* name;
        int held;
        int onField; // the new drop counted
        bool replaced;
    };
    // The limit applies to the sum of held and lying weapons: 3 + 1 and 2 + 2 give 4 and open the
    // screen, while 2 + 1 gives exactly 3 and still leaves a normal drop.
    const Case cases[] = {
        {"three held and the drop", 3, 1, true},
        {"two held, one lying and the drop", 2, 2, true},
        {"two held and the drop", 2, 1, false},
        {"none held, the drop not a pickup", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWeapon* const holder = MakePlayer(c.held);
        dropper->pickupsOnField = c.onField;
        // Both records would otherwise carry over from the previous case.
        dropper->given.clear();
        events.clear();
        dropper->Shoot();
        GameObject* const drop = Drop();
        ASSERT_NE(drop, nullptr);
        if (c.replaced) {
            EXPECT_THAT(events, ElementsAre("FinishEquipWeapon", "PickWeapon"));
            // Destruction is requested, not yet carried out, so the drop can still be inspected in
            // this frame.
            EXPECT_TRUE(drop->IsDestroyRequested());
            EXPECT_TRUE(dropper->given.empty());
        } else {
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(drop->IsDestroyRequested());
            ASSERT_EQ(dropper->given.size(), 1u);
            ASSERT_NE(dropper->given[0], nullptr);
            const std::string made = dropper->given[0]->_config->name;
            // The weapon is drawn at random, so either listed name will do.
            EXPECT_TRUE(made == "Blaster" || made == "Spread") << made;
        }
        // Removing the drop and the player, then ticking, gives the next case a scene with one of
        // each.
        Destroy(drop);
        Destroy(&holder->gameObject());
        world.Tick(0.02f);
    }
}

TEST_F(EquipmentTest, DropsCarryEachListedWeaponAboutEquallyOften)
{
    // With nothing held and pickupsOnField left at 0 the limit is never reached, so all 200 shots
    // hand out a weapon although the earlier drops stay in the world.
    MakePlayer(0);
    int blasters = 0;
    for (int i = 0; i < 200; ++i) {
        dropper->Shoot();
        blasters += dropper->given.back()->_config->name == "Blaster" ? 1 : 0;
    }
    EXPECT_EQ(dropper->given.size(), 200u);
    // 100 of 200 are expected with a standard deviation of about 7, so the bounds are some four
    // deviations away.
    EXPECT_GT(blasters, 70);
    EXPECT_LT(blasters, 130);
}

} // namespace
} // namespace game
