// The run-time shooter: target resolution and its memory, the bullet count
// through both count chains, independent shooters from one configuration, the
// equip notice, firing, and shooter configurations loaded from designer files.

#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletSpawners/IdleSpawner.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/game/Managers/LevelTestKit.h"
#include "tests/game/Shooters/ShooterTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using Target = Shooter::Target;
using Team = Character::CharacterTeam;

using shooter_kit::TestOwner;

// One level: event manager, registry, an owner, and optionally a player and two enemies.
struct Stage {
    // The body runs after the members are initialised, so world already exists when the first
    // GameObject is created. The two flags leave player, or near and far, null when false; a test
    // that passes false must not read those pointers.
    explicit Stage(bool withPlayer = true, bool withEnemies = true)
    {
        GameObject::Create("Events")->AddComponent<EventManager>();
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        GameObject* ownerObject = GameObject::Create("Owner");
        // The owner stands away from the origin, so a position taken from it cannot be mistaken
        // for the origin a new shooter starts with.
        ownerObject->transform().SetPosition(kOwnerPos);
        owner = ownerObject->AddComponent<TestOwner>();
        if (withPlayer) {
            player = Make("Player", kPlayerPos, Team::Player);
            level->CurrentPlayer = player;
        }
        if (withEnemies) {
            // Both enemies are placed so that the reference point matters: from the owner at (-5,
            // 0, 0), Far is the closer one (about 6.7 against 9.2), and from the origin too (about
            // 3.2 against 4.5). Only distances measured from the player pick Near.
            near = Make("Near", kNearPos, Team::Enemy); // 3 from the player
            far = Make("Far", kFarPos, Team::Enemy);    // 5 from the player
            level->RegisterEnemy(near);
            level->RegisterEnemy(far);
        }
        config = std::make_shared<ShooterConfig>();
        shooter = config->InitializeShooter();
        // The owner is attached by hand after the shooter is made. Target::Self and firing depend
        // on it, and some tests set it back to null to see what happens without one.
        shooter->iShooterOwner = owner;
    }

    Character* Make(const std::string& name, Vector3 pos, Team team) { return level_kit::MakeCharacter(name, pos, team); }
    // Destruction takes effect at the end of the frame.
    void Kill(Character* c)
    {
        // The tick completes the frame, so the object is gone when this returns. The Stage pointer
        // that named it is left as it was and must not be dereferenced afterwards.
        Destroy(&c->gameObject());
        world.Tick(0.02f);
    }

    // Four different positions, none of them the origin, so an expected vector in the tests
    // identifies exactly one source.
    static constexpr Vector3 kOwnerPos{-5, 0, 0};
    static constexpr Vector3 kPlayerPos{1, 2, 0};
    static constexpr Vector3 kNearPos{4, 2, 0};
    static constexpr Vector3 kFarPos{1, -3, 0};

    // Declared first, so it is built before everything else here and destroyed last, after the
    // shooter and the configuration.
    World world;
    // The raw pointers own nothing; they point at components of objects that live in world.
    LevelManager* level = nullptr;
    TestOwner* owner = nullptr;
    Character* player = nullptr;
    Character* near = nullptr;
    Character* far = nullptr;
    // Held here for the whole stage because InitializeShooter needs a configuration owned by a
    // shared_ptr, and the shooters made from it refer back to it.
    std::shared_ptr<ShooterConfig> config;
    std::shared_ptr<Shooter> shooter;
};

// Names a transform without pointing at it. The case table is written before any Stage exists, so
// it can hold only such a name, which Resolve turns into a pointer for the Stage of that case.
enum class Who { None, Player, Near, Far, Owner };

// Player, Near and Far are dereferenced unchecked. A case may name them only if its Stage created
// them and its earlier steps did not destroy them.
const Transform* Resolve(const Stage& s, Who who)
{
    switch (who) {
    case Who::None: return nullptr;
    case Who::Player: return &s.player->transform();
    case Who::Near: return &s.near->transform();
    case Who::Far: return &s.far->transform();
    case Who::Owner: return &s.owner->transform();
    }
    // No named value gets here; the line gives the function a result on every path.
    return nullptr;
}

// Each case builds its own Stage, runs its earlier steps, then makes one resolution and checks
// three things: the position returned, the transform now held, and the position stored. Whatever a
// shooter remembers in a case therefore comes from that case's own steps.
TEST(ShooterTarget, EachKindWithAndWithoutTargetsAndTheMemoryOfTheLastPosition)
{
    struct Case {
        const char* name;
        bool withPlayer;
        bool withEnemies;
        // Takes the Stage as a parameter because it is run later, inside the loop, on the Stage
        // built there.
        std::function<void(Stage&)> before; // earlier resolutions and changes
        Target kind;
        // Compared with both the returned position and the stored TargetPosition, which must agree
        // after each resolution.
        Vector3 expected;
        Who target; // targetTrans afterwards
    };
    const Vector3 origin{0, 0, 0};
    // Builds a step that resolves one kind and drops the result; only the memory it leaves in the
    // shooter counts. The kind is captured by value because the outer lambda's parameter is gone
    // by the time the step runs.
    const auto resolve = [](Target t) { return [t](Stage& s) { s.shooter->GetTargetPosition(t); }; };
    // A step that does nothing, used in place of an empty std::function, which would throw when
    // called.
    const auto nothing = [](Stage&) {};
    const Case cases[] = {
        // A new shooter: the kind's target, or the origin.
        {"new, Null", true, true, nothing, Target::Null, origin, Who::None},
        {"new, Player present", true, true, nothing, Target::Player, Stage::kPlayerPos, Who::Player},
        {"new, Player absent", false, true, nothing, Target::Player, origin, Who::None},
        {"new, NearestEnemy of the player", true, true, nothing, Target::NearestEnemy, Stage::kNearPos, Who::Near},
        {"new, NearestEnemy without player", false, true, nothing, Target::NearestEnemy, origin, Who::None},
        {"new, NearestEnemy without enemies", true, false, nothing, Target::NearestEnemy, origin, Who::None},
        {"new, Self", true, true, nothing, Target::Self, Stage::kOwnerPos, Who::Owner},
        {"new, Random has no shooter-level step", true, true, nothing, Target::Random, origin, Who::None},
        {"new, ParentBulletBefore has no shooter-level step", true, true, nothing, Target::ParentBulletBefore, origin,
         Who::None},
        // The target is followed while it lives.
        {"Player again after the player moved", true, true,
         [](Stage& s) {
             // The player moves after the first resolution, so getting (7, 7, 0) instead of (1, 2,
             // 0) shows that the position is read afresh rather than taken from memory.
             s.shooter->GetTargetPosition(Target::Player);
             s.player->transform().SetPosition({7, 7, 0});
         },
         Target::Player, {7, 7, 0}, Who::Player},
        // Memory: the last position resolved is kept when the target cannot be found.
        {"Player, then the player destroyed: the stored position", true, true,
         [](Stage& s) {
             // The resolution has to come before the kill: it stores (1, 2, 0), which is the only
             // place that position can come from once the player is gone.
             s.shooter->GetTargetPosition(Target::Player);
             s.Kill(s.player);
         },
         Target::Player, Stage::kPlayerPos, Who::None},
        {"NearestEnemy with no enemy clears the target, keeps the position", true, false, resolve(Target::Player),
         Target::NearestEnemy, Stage::kPlayerPos, Who::None},
        {"Null keeps the position", true, true, resolve(Target::NearestEnemy), Target::Null, Stage::kNearPos, Who::None},
        {"Random keeps target and position", true, true, resolve(Target::NearestEnemy), Target::Random, Stage::kNearPos,
         Who::Near},
        {"Random after the target was destroyed: the stored position", true, true,
         [](Stage& s) {
             // Random leaves the target alone, but the held transform reads as null once its
             // object is destroyed, so the answer falls back to the stored (4, 2, 0).
             s.shooter->GetTargetPosition(Target::NearestEnemy);
             s.Kill(s.near);
         },
         Target::Random, Stage::kNearPos, Who::None},
        {"a destroyed nearest enemy is passed over", true, true,
         [](Stage& s) {
             // Near is destroyed without any call that takes it off the level, and the next search
             // must still skip it. Far then replaces both the target and the stored (4, 2, 0).
             s.shooter->GetTargetPosition(Target::NearestEnemy);
             s.Kill(s.near);
         },
         Target::NearestEnemy, Stage::kFarPos, Who::Far},
        {"Player without a player keeps the previous target and follows it", false, true,
         [](Stage& s) {
             // Without a player, Target::Player does not clear what Self resolved, so the owner is
             // still followed to its new place. NearestEnemy without enemies behaves differently:
             // it drops the target and keeps only the position.
             s.shooter->GetTargetPosition(Target::Self);
             s.owner->transform().SetPosition({-6, 1, 0});
         },
         Target::Player, {-6, 1, 0}, Who::Owner},
        {"Self without an owner clears the target, keeps the position", true, true,
         [](Stage& s) {
             // The player is alive and was the target, so a null transform afterwards shows that
             // Self with no owner clears the target instead of leaving the old one.
             s.shooter->GetTargetPosition(Target::Player);
             s.shooter->iShooterOwner = nullptr;
         },
         Target::Self, Stage::kPlayerPos, Who::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(c.withPlayer, c.withEnemies);
        c.before(s);
        // This call has to be the first check, since the two below look at the state it leaves
        // behind.
        EXPECT_EQ(s.shooter->GetTargetPosition(c.kind), c.expected);
        EXPECT_EQ(s.shooter->targetTrans.Get(), Resolve(s, c.target));
        EXPECT_EQ(s.shooter->TargetPosition, c.expected);
    }
}

// Covers the two calls that refresh the target without the test using a returned position, so the
// results are read from the shooter's fields. The second call also shows that a new kind replaces
// the earlier target.
TEST(ShooterTarget, UpdateTargetStoresThePositionOfALiveTarget)
{
    Stage s;
    s.shooter->UpdateTarget(Target::Self);
    EXPECT_EQ(s.shooter->TargetPosition, Stage::kOwnerPos);
    s.shooter->InitTarget(Target::NearestEnemy);
    EXPECT_EQ(s.shooter->TargetPosition, Stage::kNearPos);
    EXPECT_EQ(s.shooter->targetTrans.Get(), &s.near->transform());
}

// The modifiers do not commute, so a wrong order changes the result. With twice as upgrade and
// plusThree as property, 5 becomes 10 and then 13; the other order would give 16. In the last case
// 2 goes to 3, 9, 27 and 28.
TEST(ShooterCount, GetBulletCountFoldsUpgradeChainThenPropertyChain)
{
    using Mod = Processer<int>::Modifier;
    const Mod twice([](int n) { return n * 2; });
    const Mod plusThree([](int n) { return n + 3; });
    const Mod plusOne([](int n) { return n + 1; });
    const Mod thrice([](int n) { return n * 3; });
    struct Case {
        const char* name;
        std::vector<Mod> upgrade;
        std::vector<Mod> property;
        int count;
        int expected;
    };
    const Case cases[] = {
        {"both empty: unchanged", {}, {}, 5, 5},
        {"both empty: zero stays zero", {}, {}, 0, 0},
        {"upgrade chain alone", {twice}, {}, 5, 10},
        {"property chain alone", {}, {plusThree}, 5, 8},
        {"upgrade first, then property", {twice}, {plusThree}, 5, 13},
        {"each chain in insertion order", {plusOne, thrice}, {thrice, plusOne}, 2, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting needs neither player nor enemies. The Stage is new for each case because
        // modifiers stay in a shooter's chains once added.
        Stage s(false, false);
        for (const Mod& m : c.upgrade) s.shooter->BulletCountUpgradeProcessor->AddProcessor(m);
        for (const Mod& m : c.property) s.shooter->BulletCountPropertyProcessor->AddProcessor(m);
        EXPECT_EQ(s.shooter->GetBulletCount(c.count), c.expected);

        // The pattern must reach the same number through the shooter's chains, starting from its
        // own ShootCount, so both routes to a bullet count agree.
        IdleSpawner pattern;
        pattern.ShootCount = c.count;
        EXPECT_EQ(pattern.GetBulletCount(*s.shooter), c.expected) << "a pattern asks with its ShootCount";
    }
}

// Shooters from one configuration may share only that configuration. The test first compares the
// addresses of everything a shooter holds, then changes one shooter and checks that the other kept
// its starting values.
TEST(ShooterMaking, EachInitializeShooterGivesIndependentChainsAndState)
{
    Stage s;
    const std::shared_ptr<Shooter> a = s.config->InitializeShooter();
    const std::shared_ptr<Shooter> b = s.config->InitializeShooter();
    // These are ASSERTs because the lines below dereference both pointers.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->_shooterConfig.Get(), s.config.get());
    EXPECT_EQ(b->_shooterConfig.Get(), s.config.get());

    // The entries have unrelated types, so they are compared as plain addresses. A failure message
    // gives only the index, counted from 0 in this order: 12 is subShooterData and 13 is property.
    // Any further per-shooter object needs its own row to be covered.
    const std::vector<std::pair<const void*, const void*>> chains = {
        {a->BulletCountPropertyProcessor.get(), b->BulletCountPropertyProcessor.get()},
        {a->HitRecoverRateProcessor.get(), b->HitRecoverRateProcessor.get()},
        {a->DmgSubShooterProcessor.get(), b->DmgSubShooterProcessor.get()},
        {a->DmgPropertyProcessor.get(), b->DmgPropertyProcessor.get()},
        {a->BulletObjProcessor.get(), b->BulletObjProcessor.get()},
        {a->BulletSpeedProcessor.get(), b->BulletSpeedProcessor.get()},
        {a->BulletCountUpgradeProcessor.get(), b->BulletCountUpgradeProcessor.get()},
        {a->DmgUpgradeProcessor.get(), b->DmgUpgradeProcessor.get()},
        {a->BulletColorProcessor.get(), b->BulletColorProcessor.get()},
        {a->trailColorProcessor.get(), b->trailColorProcessor.get()},
        {a->ExpProcessor.get(), b->ExpProcessor.get()},
        {a->BulletSizeProcessor.get(), b->BulletSizeProcessor.get()},
        {a->subShooterData.get(), b->subShooterData.get()},
        {a->property.get(), b->property.get()},
    };
    for (std::size_t i = 0; i < chains.size(); ++i) {
        EXPECT_NE(chains[i].first, nullptr) << "chain " << i;
        EXPECT_NE(chains[i].first, chains[i].second) << "chain " << i << " is shared";
    }

    // Three changes to one shooter: a count modifier, a damage modifier and a property field. The
    // checks below look for each of them in the other shooter.
    a->BulletCountPropertyProcessor->AddProcessor(Processer<int>::Modifier([](int n) { return n + 4; }));
    a->DmgUpgradeProcessor->AddProcessor(Processer<int>::Modifier([](int n) { return n * 10; }));
    a->property->AddBulletCount = 3;
    // 1 + 4 gives 5. The AddBulletCount of 3 set on the property record does not enter
    // GetBulletCount by itself, otherwise this would be 8.
    EXPECT_EQ(a->GetBulletCount(1), 5);
    EXPECT_EQ(b->GetBulletCount(1), 1);
    EXPECT_EQ(b->DmgUpgradeProcessor->Count(), 0);
    EXPECT_EQ(b->property->AddBulletCount, 0);
    EXPECT_EQ(b->property->BounceByTimeInterval, 0.3f) << "a blank record";

    a->iShooterOwner = s.owner;
    // This stores (-5, 0, 0) in the first shooter. Target::Null then answers with the second
    // shooter's stored position, so the origin there shows that the memory is not shared.
    a->GetTargetPosition(Target::Self);
    EXPECT_EQ(b->GetTargetPosition(Target::Null), Vector3(0, 0, 0)) << "targets are per shooter";
}

// A configuration on the stack has no shared_ptr owner. InitializeShooter must then return null
// and log the reason, so callers have to be ready for a null shooter.
TEST(ShooterMaking, AConfigurationNoSharedPtrOwnsMakesNoShooter)
{
    World world;
    // Created before the call under test so that its message is captured.
    LogCapture log;
    const ShooterConfig local;
    EXPECT_EQ(local.InitializeShooter(), nullptr);
    EXPECT_TRUE(log.Contains("only a shared configuration"));
}

TEST(ShooterEvents, OnFinishEquipWeaponRaisesChangeWeaponOncePerCall)
{
    Stage s;
    // Counts how often the event arrives, so that a double raise would show as well as a missing
    // one.
    struct Counter {
        int heard = 0;
        void Hear() { ++heard; }
    } counter;
    // Bound to the address of a local variable, so it has to be unregistered before counter goes
    // out of scope. The same listener object is used for registering and for removing.
    const EventManager::Listener listener(&counter, &Counter::Hear);
    EventManager::StartListening(EventNames::ChangeWeapon, listener);
    s.shooter->OnFinishEquipWeapon();
    EXPECT_EQ(counter.heard, 1);
    s.shooter->OnFinishEquipWeapon();
    EXPECT_EQ(counter.heard, 2);
    // Neither hook is the equip notice, so the count must stay at 2.
    s.shooter->Tick();
    s.shooter->OnEnterNextWave();
    EXPECT_EQ(counter.heard, 2) << "the other hooks raise nothing";
    EventManager::StopListening(EventNames::ChangeWeapon, listener);
}

// Bullets on the field, found by their damage carrier.
std::vector<DMG*> Bullets() { return FindObjectsOfType<DMG>(); }

// A Stage whose configuration has a bullet template but no spawn pattern; each test supplies the
// pattern or checks what happens without it.
struct FireFixture {
    FireFixture()
    {
        // A prototype serves only as the model for shots. Bullets() does not find its DMG
        // component, which is why the tests can expect exact counts, or an empty field, while it
        // exists.
        bullet = GameObject::CreatePrototype("Shot");
        bullet->AddComponent<DMG>()->DmgValue = 7;
        // The configuration only refers to the prototype; this fixture created it and destroys it.
        s.config->Bullet = TemplateRef("", bullet);
    }
    // The destructor body runs before the members are destroyed, so the prototype is removed while
    // the world in s still exists.
    ~FireFixture() { GameObject::DestroyPrototype(bullet); }

    Stage s;
    GameObject* bullet = nullptr;
};

TEST(ShooterFiring, TheFirstBulletExistsWhenShooterAttackReturns)
{
    FireFixture f;
    // This local pointer keeps the pattern alive until the end of the test, as the configuration's
    // AssetRef will not.
    auto pattern = std::make_shared<IdleSpawner>();
    pattern->ShootCount = 2;
    // Even with an interval of 0 the burst is spread over frames: one bullet inside the call, the
    // second on the next tick.
    pattern->ShootInterval = 0;
    f.s.config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));

    f.s.shooter->shooterAttack();
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(Bullets().size(), 1u) << "first step inside the call";
    // Checked before any tick, so this is the spawn point itself: TestOwner returns its own
    // position.
    EXPECT_EQ(Bullets()[0]->transform().Position(), Stage::kOwnerPos);
    f.s.world.Tick(0.02f);
    EXPECT_EQ(Bullets().size(), 2u) << "the burst goes on on the owner's routine";

    // A forced attack also places its first bullet at once, which makes 2 + 1 = 3. No tick
    // follows, so the rest of its burst is not counted.
    f.s.shooter->shooterForceAttack();
    EXPECT_EQ(Bullets().size(), 3u);
}

TEST(ShooterFiring, WithoutPatternOrOwnerNothingFiresAndAnErrorIsLogged)
{
    {
        // Each half has its own scope, so the first world is destroyed before the second is
        // created.
        FireFixture f;
        // The error message quotes the configuration's name, so it is set to something the check
        // can look for.
        f.s.config->name = "NoPattern";
        LogCapture log;
        f.s.shooter->shooterAttack();
        EXPECT_TRUE(log.Contains("\"NoPattern\" has no spawn pattern"));
        // One frame passes before the field is checked, so a burst that had started in spite of
        // the error would have its chance to show.
        f.s.world.Tick(0.02f);
        EXPECT_TRUE(Bullets().empty());
    }
    {
        FireFixture f;
        const auto pattern = std::make_shared<IdleSpawner>(); // an AssetRef does not own its asset
        f.s.config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        // The pattern and the bullet are in place here, so the missing owner is the only reason
        // left for not firing.
        f.s.shooter->iShooterOwner = nullptr;
        LogCapture log;
        f.s.shooter->shooterAttack();
        EXPECT_TRUE(log.Contains("no owner"));
        f.s.world.Tick(0.02f);
        EXPECT_TRUE(Bullets().empty());
    }
}

// ---- configurations from designer files ----

class ConfigFiles : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in the string it is given, so the path is kept in a modifiable
    // string and read back afterwards. Each test gets a directory of its own, already holding two
    // valid templates that configurations can name.
    ConfigFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "shooter-config-XXXXXX").string();
        root = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
        Write("templates/bullets/shot.json", R"({ "components": [ { "type": "DMG", "DmgValue": 4 } ] })");
        Write("templates/bullets/trail.json", R"({ "components": [] })");
    }
    ~ConfigFiles() override
    {
        // With an error_code, a failed removal is reported in ec instead of being thrown as a
        // filesystem_error out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Creates the folders first, since ofstream does not. An existing file is overwritten, and the
    // temporary stream closes at the end of its statement, so the text is on disk before a test
    // loads it.
    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // Belongs to the fixture and so outlives the AssetDatabase each test creates in its body.
    World world;
    std::filesystem::path root;
};

TEST_F(ConfigFiles, AFullConfigurationLoadsEveryField)
{
    // The scalar values and colours differ from the defaults checked in
    // DefaultsOfAnEmptyConfiguration, so a field the loader skipped would be noticed. The numbers
    // compared exactly, such as 0.25 and 1.5, have exact float values. The sub-shooter entry names
    // this same file, so loading must cope with a configuration that refers to itself.
    Write("shooters/full.json", R"({
        "type": "ShooterConfig",
        "name": "Full",
        "Bullet": "templates/bullets/shot.json",
        "BulletColor": [2, 0.5, 0, 1],
        "BulletSize": 1.5,
        "TrailEnabled": false,
        "BulletTrail": "templates/bullets/trail.json",
        "widthType": "Same",
        "TrailWidth": 0.25,
        "TrailTime": 0.75,
        "TrailColor": [0, 1, 0, 0.5],
        "Spawner": { "type": "IdleSpawner", "ShootCount": 3, "ShootInterval": 0 },
        "bulletMovement": [],
        "SimpleBulletMovements": [ { "timeRangeType": "StartEnd", "StartTime": 0.1, "EndTime": 2 } ],
        "MovementPoints": [ { "time": 0.5, "target": "Player" } ],
        "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": 3 } ],
        "SubShooterDatas": [ { "subShooterEnum": "OnDestroy", "SubShooter": "shooters/full.json" } ]
    })");
    AssetDatabase db(root);
    // Asked for by the base type; the "type" entry in the file decides that a ShooterConfig is
    // built, which the cast below confirms.
    const ShooterConfigBase* base = db.Load<ShooterConfigBase>("shooters/full.json");
    ASSERT_NE(base, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    const auto* config = dynamic_cast<const ShooterConfig*>(base);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(db.Load<ShooterConfig>("shooters/full.json"), config) << "one asset, either way it is asked for";

    EXPECT_EQ(config->name, "Full");
    // Equal pointers mean that the configuration and a direct request get the same template object
    // from the database.
    EXPECT_EQ(config->Bullet.Get(), db.LoadTemplate("templates/bullets/shot.json"));
    EXPECT_EQ(config->Bullet->GetComponent<DMG>()->DmgValue, 4);
    EXPECT_EQ(config->BulletColor, Color(2, 0.5f, 0, 1));
    EXPECT_EQ(config->BulletSize, 1.5f);
    EXPECT_FALSE(config->TrailEnabled);
    EXPECT_EQ(config->BulletTrail.Get(), db.LoadTemplate("templates/bullets/trail.json"));
    EXPECT_EQ(config->widthType, ShooterConfigBase::TrailWidthType::Same);
    EXPECT_EQ(config->TrailWidth, 0.25f);
    EXPECT_EQ(config->TrailTime, 0.75f);
    EXPECT_EQ(config->TrailColor, Color(0, 1, 0, 0.5f));
    const auto* idle = dynamic_cast<const IdleSpawner*>(config->Spawner.Get());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->ShootCount, 3);
    // SpawnTarget is left out of the file, so this is the pattern's own default, read through the
    // loaded pattern.
    EXPECT_EQ(idle->SpawnTarget, Target::NearestEnemy) << "default";
    EXPECT_TRUE(config->bulletMovement.empty());
    ASSERT_EQ(config->SimpleBulletMovements.size(), 1u);
    EXPECT_EQ(config->SimpleBulletMovements[0].EndTime, 2.0f);
    ASSERT_EQ(config->MovementPoints.size(), 1u);
    EXPECT_EQ(config->MovementPoints[0].target, Target::Player);
    ASSERT_EQ(config->SelfDestroyConditions.size(), 1u);
    EXPECT_EQ(config->SelfDestroyConditions[0].SelfDestroyTime, 3.0f);
    ASSERT_EQ(config->SubShooterDatas.size(), 1u);
    EXPECT_EQ(config->SubShooterDatas[0].SubShooter.Get(), base) << "a configuration may name itself";

    // A shooter can be made only from a configuration that a shared_ptr owns, so a non-null result
    // shows that loaded configurations meet that condition.
    const std::shared_ptr<Shooter> shooter = config->InitializeShooter();
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->_shooterConfig.Get(), config);
}

// Only the "type" entry is required. A configuration with no bullet and no pattern still loads; a
// missing pattern is reported only when a shooter tries to fire.
TEST_F(ConfigFiles, DefaultsOfAnEmptyConfiguration)
{
    Write("shooters/empty.json", R"({ "type": "ShooterConfig" })");
    AssetDatabase db(root);
    const ShooterConfig* config = db.Load<ShooterConfig>("shooters/empty.json");
    ASSERT_NE(config, nullptr);
    // With no "name" in the file, the name is the file name without folder and extension.
    EXPECT_EQ(config->name, "empty");
    EXPECT_EQ(config->Bullet.Get(), nullptr);
    EXPECT_EQ(config->BulletColor, Color(1, 1, 1, 1));
    EXPECT_EQ(config->BulletSize, 1.0f);
    EXPECT_TRUE(config->TrailEnabled);
    EXPECT_EQ(config->widthType, ShooterConfigBase::TrailWidthType::Descending);
    EXPECT_EQ(config->TrailWidth, 1.0f);
    EXPECT_EQ(config->TrailTime, 0.5f);
    EXPECT_EQ(config->TrailColor, Color(1, 1, 1, 1));
    EXPECT_EQ(config->Spawner.Get(), nullptr);
    EXPECT_TRUE(config->SelfDestroyConditions.empty());
    EXPECT_TRUE(config->SubShooterDatas.empty());
}

// Each text breaks one rule. The load must return null, and the error list must contain an entry
// with the expected file, field and start of reason.
TEST_F(ConfigFiles, BadConfigurationsAreRefusedNamingFileFieldAndReason)
{
    struct Case {
        const char* name;
        std::string text;
        // A path into the JSON, with list positions as numbers: "/SubShooterDatas/0/Interval" is
        // the Interval of the first record. An empty string stands for the document as a whole, as
        // when "type" is missing.
        std::string pointer; // the field blamed in the configuration's own file
        std::string reason;  // the start of the reason
    };
    // Errors name files with an "assets/" prefix, although Write and Load take paths relative to
    // the root.
    const std::string file = "assets/shooters/bad.json";
    const Case cases[] = {
        {"missing bullet template", R"({ "type": "ShooterConfig", "Bullet": "templates/bullets/none.json" })", "/Bullet",
         "cannot use \"templates/bullets/none.json\""},
        {"missing trail template", R"({ "type": "ShooterConfig", "BulletTrail": "templates/gone.json" })", "/BulletTrail",
         "cannot use \"templates/gone.json\""},
        {"unknown pattern kind", R"({ "type": "ShooterConfig", "Spawner": { "type": "SpiralSpawner" } })",
         "/Spawner/type", "unknown type \"SpiralSpawner\" for BulletSpawner"},
        {"pattern without kind", R"({ "type": "ShooterConfig", "Spawner": { "ShootCount": 2 } })", "/Spawner",
         "missing \"type\""},
        {"missing pattern file", R"({ "type": "ShooterConfig", "Spawner": "spawners/none.json" })", "/Spawner",
         "cannot use \"spawners/none.json\""},
        {"trail time of 0", R"({ "type": "ShooterConfig", "TrailTime": 0 })", "/TrailTime", "must be > 0 and at most 3600, got 0"},
        {"unknown width type", R"({ "type": "ShooterConfig", "widthType": "Wide" })", "/widthType",
         "unknown value \"Wide\""},
        {"misspelt field", R"({ "type": "ShooterConfig", "Bulet": "templates/bullets/shot.json" })", "/Bulet",
         "unknown field"},
        {"a configuration must say its kind", R"({ "Bullet": "templates/bullets/shot.json" })", "",
         "missing \"type\" (one of ShooterConfig"},
        {"bad damage carrier on the template", R"({ "type": "ShooterConfig", "Bullet": "templates/bullets/bad.json" })",
         "/Bullet", "cannot use \"templates/bullets/bad.json\""},
        {"bad sub-shooter record", R"({ "type": "ShooterConfig", "SubShooterDatas": [ { "Interval": 0 } ] })",
         "/SubShooterDatas/0/Interval", "must be > 0"},
    };
    // Written once before the loop, since only the damage carrier case refers to it. Its
    // DmgInterval of 0 makes the template unusable.
    Write("templates/bullets/bad.json", R"({ "components": [ { "type": "DMG", "DmgInterval": 0 } ] })");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("shooters/bad.json", c.text);
        // A new database for each case, because the same path is rewritten every time and neither
        // an earlier result nor earlier errors may count for the new text.
        AssetDatabase db(root);
        LogCapture log;
        EXPECT_EQ(db.Load<ShooterConfigBase>("shooters/bad.json"), nullptr);
        bool found = false;
        std::string all;
        for (const AssetError& e : db.Errors()) {
            all += std::string(e.what()) + "\n";
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix. One matching entry is enough, because a case may record others too, such as
            // the errors of the broken template itself.
            if (e.File() == file && e.Pointer() == c.pointer && e.Reason().rfind(c.reason, 0) == 0) found = true;
        }
        // On failure the whole error list is printed, so the entry that came instead can be seen.
        EXPECT_TRUE(found) << all;
    }
}

// A configuration that uses a broken template fails as well, and the list explains both. The
// comparison is exact in number, text and order: both template fields first, since reading one bad
// field does not stop the check of the next, then the configuration's Bullet entry.
TEST_F(ConfigFiles, TheBrokenTemplateItselfIsNamedToo)
{
    Write("templates/bullets/bad.json", R"({ "components": [ { "type": "DMG", "DmgInterval": 0, "KnockBackTime": -1 } ] })");
    Write("shooters/uses_bad.json", R"({ "type": "ShooterConfig", "Bullet": "templates/bullets/bad.json" })");
    AssetDatabase db(root);
    LogCapture log;
    EXPECT_EQ(db.Load<ShooterConfig>("shooters/uses_bad.json"), nullptr);
    std::vector<std::string> messages;
    for (const AssetError& e : db.Errors()) messages.emplace_back(e.what());
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "assets/templates/bullets/bad.json: /components/0/DmgInterval: must be > 0, got 0",
                            "assets/templates/bullets/bad.json: /components/0/KnockBackTime: must be > 0, got -1",
                            "assets/shooters/uses_bad.json: /Bullet: cannot use \"templates/bullets/bad.json\": it has "
                            "errors",
                        }));
}

} // namespace
} // namespace game
