// Bullet assembly: what one shot's bullet carries, in which order, and what
// the shooter's chains and configuration make of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/render/TrailRenderer.h"
#include "game/Bullets/Bullet.h"
#include "game/Bullets/BulletTrails.h"
#include "game/Bullets/BulletBudget.h"
#include "game/Bullets/DefaultWeaponBulletCreator.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Bullets/SelfDestroyOptions.h"
#include "game/Bullets/SelfExpBulletByCounter.h"
#include "game/Bullets/SelfExpBulletByDistance.h"
#include "game/Bullets/SelfExpBulletByHit.h"
#include "game/Bullets/SelfExpBulletByTime.h"
#include "game/Bullets/SelfExpBulletReachTarget.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/BulletMovements/BulletMovementExecutor.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/IProcessBullet.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/MovementPoint.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Shooters/SubShooters/SubShooterController.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Utils/IColorSetter.h"
#include "game/Utils/SelfDestruct.h"
#include "tests/game/Shooters/ShooterTestKit.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Type = SelfDestroyDatas::SelfDestroyType;

// Frame length in seconds for the tests that count frames: 50 ticks make one second, so 190 ticks
// are 3.8 s. The budget test and the condition test tick with step lengths of their own.
constexpr float kFrame = 0.02f;

// Stands in for a model or trail colour setter: remembers every colour it is given.
class RecordingColorSetter : public Component, public IColorSetter {
    ENGINE_COMPONENT(RecordingColorSetter)
public:
    // Kept in call order. The tests compare the whole list, so a colour set twice on one object
    // fails just as a wrong colour does.
    std::vector<Color> received;
    void SetColor(Color color) override { received.push_back(color); }
};

// Marks the copies that the shot feedback makes.
class FlashMarker : public Component {
    // Has no behaviour; tests count the copies with FindObjectsOfType. That search does not return
    // the prototype carrying the marker: five shots are expected to give five markers, not six.
    ENGINE_COMPONENT(FlashMarker)
};

using shooter_kit::TestOwner;

// Notes each bullet handed to the shooter's process hook. The pointers are for comparing addresses
// and counting calls; they own nothing and do not keep a bullet alive.
class RecordingHook : public Behaviour, public IProcessBullet {
    ENGINE_COMPONENT(RecordingHook)
public:
    std::vector<GameObject*> bullets;
    void ProcessBullet(GameObject& Obj) override { bullets.push_back(&Obj); }
};

// Hears the hub's end notice.
class EndProbe : public Behaviour, public BulletDestroyAtPos {
    ENGINE_COMPONENT(EndProbe)
public:
    // Borrowed from the test and shared with its event listener, so one list shows the order of
    // both. It must be set before the hub ends the bullet, because the notice writes through it.
    std::vector<std::string>* log = nullptr;
    std::vector<Vector3> positions;
    void OnBulletDestroyAtPos(Vector3 Pos) override
    {
        log->push_back("notice");
        positions.push_back(Pos);
    }
};

// A movement module that remembers what the assembly had set when Init ran.
class ProbeModuleInstance : public BulletMovementInstance {
public:
    using BulletMovementInstance::BulletMovementInstance;
    // These three fields are a snapshot taken inside Init. Reading _shooter or bulletTrans after
    // the assembly would only show that they were set at some time, not that they were set before
    // Init ran.
    bool shooterSetAtInit = false;
    Transform* bulletAtInit = nullptr;
    int inits = 0;
    void Init() override
    {
        // The base Init runs first, so the snapshot also sees whatever state the base class leaves
        // behind.
        BulletMovementInstance::Init();
        ++inits;
        shooterSetAtInit = _shooter != nullptr;
        bulletAtInit = bulletTrans.Get();
    }
};

// Hands out a new instance on each call, so executors share the module but never the instance. The
// instance is built from *this, which is how a test can trace move->Obj back to the module in the
// configuration.
class ProbeModule : public BulletMovementObj {
public:
    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override
    {
        return std::make_shared<ProbeModuleInstance>(*this);
    }
};

// Lists type names in the object's component order, duplicates included, so that one comparison
// checks the order, the number and the kind of components.
std::vector<std::string> ComponentNames(const GameObject& object)
{
    std::vector<std::string> names;
    for (const Component* c : object.Components()) names.emplace_back(c->TypeName());
    return names;
}

// The first list is taken by value and extended, so the shared kTemplateParts constant stays
// unchanged from case to case.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sets the kind and leaves every other field at its default. It serves the kinds whose tests need
// no further value, such as screen space and no target.
SelfDestroyDatas Record(Type type)
{
    SelfDestroyDatas data;
    data.selfDestroyTypes = type;
    return data;
}

SelfDestroyDatas ReachRecord(float distance)
{
    SelfDestroyDatas data = Record(Type::SelfDestroyByReachTarget);
    data.ReachTargetDistance = distance;
    return data;
}

// Gives each test its own world, one owner for all its shooters, and helpers that build templates,
// configurations and shooters. The usual path is BulletTemplate, then Config, then changes to the
// configuration, then MakeShooter, then processors added to the shooter's chains, and last
// CreateBullet.
class AssemblyTest : public ::testing::Test {
protected:
    AssemblyTest()
    {
        GameObject* holder = GameObject::Create("Owner");
        // Deliberately a different place from the template's (7, 0, 0), so a test can tell whether
        // something appeared at the owner or at the bullet.
        holder->transform().SetPosition(Vector3(3, 4, 0));
        owner = holder->AddComponent<TestOwner>();
    }

    ~AssemblyTest() override
    {
        // Prototypes are released by hand. The destructor body runs before any member is
        // destroyed, so the world still exists at this point.
        for (GameObject* p : prototypes) GameObject::DestroyPrototype(p);
    }

    // Every template goes through here so that the destructor can release it; a prototype created
    // directly would be left over after the test.
    GameObject* Prototype(std::string name)
    {
        GameObject* p = GameObject::CreatePrototype(std::move(name));
        prototypes.push_back(p);
        return p;
    }

    // Bullet + DMG (+ colour setter) at (7, 0, 0) with a non-uniform scale.
    GameObject* BulletTemplate(bool withDmg = true, bool withTint = true)
    {
        GameObject* p = Prototype("Shot");
        p->transform().SetPosition(Vector3(7, 0, 0));
        // Only x differs, so a size step that overwrote the scale with one uniform value would
        // show up, while one that multiplies keeps the 2 to 1 shape.
        p->transform().SetLocalScale(Vector3(2, 1, 1));
        // The order of these AddComponent calls is what kTemplateParts spells out; change the two
        // together.
        p->AddComponent<Bullet>();
        if (withDmg) p->AddComponent<DMG>()->DmgValue = 10;
        if (withTint) p->AddComponent<RecordingColorSetter>();
        return p;
    }

    // Sets just the name and the bullet template. Trail, feedback, conditions, modules and
    // sub-shooters keep their defaults until a test fills them in.
    std::shared_ptr<ShooterConfig> Config(const GameObject* bullet)
    {
        auto config = std::make_shared<ShooterConfig>();
        config->name = "test shot";
        config->Bullet = TemplateRef("", bullet);
        return config;
    }

    std::shared_ptr<Shooter> MakeShooter(const std::shared_ptr<ShooterConfig>& config)
    {
        // Keeps the configuration to the end of the test. Several tests build it inside the call,
        // as in MakeShooter(Config(...)), and that temporary pointer would otherwise be gone when
        // the statement ends, whatever the shooter itself holds on to.
        configs.push_back(config);
        std::shared_ptr<Shooter> shooter = config->InitializeShooter();
        shooter->iShooterOwner = Ref<IShooterOwner>(owner);
        return shooter;
    }

    // Declared first, so it is built before the constructor body creates the owner in it, and
    // destroyed after the other members.
    World world;
    TestOwner* owner = nullptr;
    std::vector<GameObject*> prototypes;
    std::vector<std::shared_ptr<ShooterConfig>> configs;
};

// The component names of BulletTemplate() with both defaults on, in the order they are added
// there. The expected lists of the next test start with these.
const std::vector<std::string> kTemplateParts = {"Transform", "Bullet", "DMG", "RecordingColorSetter"};

TEST_F(AssemblyTest, ComponentsComeInTheFixedOrder)
{
    struct Case {
        const char* name;
        std::vector<SelfDestroyDatas> records;
        int modules;
        std::vector<std::string> added; // after the template's own components
        // May be empty: a case whose component list says everything passes nullptr, and the loop
        // skips the call.
        std::function<void(const GameObject&)> check;
    };
    // The cases pin down what repeated records do. Time, distance, counter and no-target reuse the
    // component already there, and the later value wins; reach-target also reuses it but keeps the
    // first distance; hit adds another component each time. In the last case six records give
    // three conditions, placed where each kind first appeared, with count 5 and distance 6.
    const std::vector<Case> cases = {
        {"no records", {}, 0, {"BulletMovementController", "SubShooterController"},
         [](const GameObject& b) { EXPECT_EQ(b.GetComponent<SelfDestroyBullets>(), nullptr); }},
        {"time then distance",
         {SelfDestroyOptions::selfDestroyByTime(1.5f), SelfDestroyOptions::selfDestroyByDistance(4, 10)},
         0,
         {"BulletMovementController", "SelfDestroyBullets", "SelfExpBulletByTime", "SelfExpBulletByDistance",
          "SubShooterController"},
         [](const GameObject& b) {
             EXPECT_EQ(b.GetComponent<SelfExpBulletByTime>()->boundaryTime, 1.5f);
             EXPECT_EQ(b.GetComponent<SelfExpBulletByDistance>()->boundaryDistance, 4.0f);
         }},
        {"two time records: one condition, the second's time",
         {SelfDestroyOptions::selfDestroyByTime(1), SelfDestroyOptions::selfDestroyByTime(3)},
         0,
         {"BulletMovementController", "SelfDestroyBullets", "SelfExpBulletByTime", "SubShooterController"},
         [](const GameObject& b) { EXPECT_EQ(b.GetComponent<SelfExpBulletByTime>()->boundaryTime, 3.0f); }},
        {"two reach-target records: the first's distance",
         {ReachRecord(2), ReachRecord(5)},
         0,
         {"BulletMovementController", "SelfDestroyBullets", "SelfExpBulletReachTarget", "SubShooterController"},
         [](const GameObject& b) { EXPECT_EQ(b.GetComponent<SelfExpBulletReachTarget>()->Distance, 2.0f); }},
        {"two hit records: two conditions",
         {SelfDestroyOptions::selfDestroyByHitEnemy(true), SelfDestroyOptions::selfDestroyByHitEnemy(true)},
         0,
         {"BulletMovementController", "SelfDestroyBullets", "SelfExpBulletByHit", "SelfExpBulletByHit",
          "SubShooterController"},
         nullptr},
        {"screen space: the hub alone",
         {Record(Type::SelfDestroyByScreenSpace)},
         0,
         {"BulletMovementController", "SelfDestroyBullets", "SubShooterController"},
         nullptr},
        {"modules, then every other kind, reused in place",
         {SelfDestroyOptions::selfDestroyByCounter(2), Record(Type::SelfDestroyByNoTarget),
          SelfDestroyOptions::selfDestroyByDistance(3, 1), Record(Type::SelfDestroyByNoTarget),
          SelfDestroyOptions::selfDestroyByDistance(6, 1), SelfDestroyOptions::selfDestroyByCounter(5)},
         2,
         {"BulletMovementController", "BulletMovementExecutor", "BulletMovementExecutor", "SelfDestroyBullets",
          "SelfExpBulletByCounter", "SelfExpBulletByNoTarget", "SelfExpBulletByDistance", "SubShooterController"},
         [](const GameObject& b) {
             EXPECT_EQ(b.GetComponent<SelfExpBulletByCounter>()->Count(), 5);
             EXPECT_EQ(b.GetComponent<SelfExpBulletByDistance>()->boundaryDistance, 6.0f);
         }},
    };
    // One template serves all cases. If building a bullet added components to the template instead
    // of the copy, the next case would find them in front of its own and fail.
    const GameObject* shot = BulletTemplate();
    // Lives outside the loop so that the modules outlast every shooter and bullet that refers to
    // them.
    std::vector<std::shared_ptr<ProbeModule>> modules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = Config(shot);
        config->SelfDestroyConditions = c.records;
        for (int i = 0; i < c.modules; ++i) {
            modules.push_back(std::make_shared<ProbeModule>()); // an AssetRef does not keep its asset alive
            config->bulletMovement.emplace_back(std::shared_ptr<const BulletMovementObj>(modules.back()));
        }
        const std::shared_ptr<Shooter> shooter = MakeShooter(config);
        GameObject* bullet = shooter->CreateBullet();
        ASSERT_NE(bullet, nullptr);
        // An exact match: an extra, missing or misplaced component fails. The case's list follows
        // the template's parts because the assembly appends to the copy.
        EXPECT_THAT(ComponentNames(*bullet), ElementsAreArray(Concat(kTemplateParts, c.added)));
        if (c.check) c.check(*bullet);
    }
}

// Past the live-bullet budget the creator makes nothing and says so once; bullets that
// have gone make room again. (The game's budget is far larger; a small one shows the rule.)
TEST_F(AssemblyTest, PastTheLiveBulletBudgetNoBulletIsMadeAndOneWarningSaysSo)
{
    // The limit is static and would carry over into later tests, so the destructor puts it back to
    // 0 on every way out of this one.
    struct BudgetScope {
        BudgetScope() { BulletBudget::SetLimit(40); }
        ~BudgetScope() { BulletBudget::SetLimit(0); }
    } budget;
    const std::shared_ptr<Shooter> shooter = MakeShooter(Config(BulletTemplate()));
    LogCapture log;
    std::vector<GameObject*> made;
    int refused = 0;
    // With room for 40, the first 40 calls return a bullet and the other 60 return null. Nothing
    // is destroyed and no frame runs meanwhile, so no room comes free during the loop.
    for (int i = 0; i < 100; ++i) {
        if (GameObject* bullet = shooter->CreateBullet()) made.push_back(bullet);
        else ++refused;
    }
    EXPECT_EQ(made.size(), 40u);
    EXPECT_EQ(refused, 60);
    EXPECT_EQ(BulletBudget::Live(), 40u);
    EXPECT_EQ(log.Count(LogLevel::Warn), 1u) << "one warning line, however many are refused";
    EXPECT_TRUE(log.Contains(LogLevel::Warn, "40 bullets are alive"));

    for (std::size_t i = 0; i < 10; ++i) Destroy(made[i]);
    // Destroy only asks for removal; the frame has to run before the ten bullets are gone and
    // their room can be counted as free.
    world.Tick(1.0f / 60.0f);
    int again = 0;
    for (int i = 0; i < 20; ++i) again += shooter->CreateBullet() != nullptr ? 1 : 0;
    // 40 less 10 leaves 30 alive, so 10 of the 20 new calls succeed and the other 10 are refused.
    EXPECT_EQ(again, 10) << "the gone bullets' room is used again";
    // Still the one line from before: the second run into the limit, after room had been made, is
    // not reported again.
    EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
}

// Checks that modules are shared but their state is not: each bullet gets a fresh instance per
// module, fully set up before its Init runs.
TEST_F(AssemblyTest, EachModuleGetsItsOwnInstanceAndExecutorInListOrder)
{
    auto first = std::make_shared<ProbeModule>();
    auto second = std::make_shared<ProbeModule>();
    auto config = Config(BulletTemplate());
    config->bulletMovement = {AssetRef<BulletMovementObj>(std::shared_ptr<const BulletMovementObj>(first)),
                              AssetRef<BulletMovementObj>(), // an empty entry adds nothing
                              AssetRef<BulletMovementObj>(std::shared_ptr<const BulletMovementObj>(second))};
    const std::shared_ptr<Shooter> shooter = MakeShooter(config);

    GameObject* a = shooter->CreateBullet();
    GameObject* b = shooter->CreateBullet();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two bullets from the same shooter are checked alike, so an assembly that used up or altered
    // the module list on the first shot would fail on the second.
    for (GameObject* bullet : {a, b}) {
        const std::vector<BulletMovementExecutor*> executors = bullet->GetComponents<BulletMovementExecutor>();
        ASSERT_EQ(executors.size(), 2u);
        // The instance points back to the module that made it. With the empty entry skipped,
        // executor 0 belongs to the first module and executor 1 to the module in the third entry.
        EXPECT_EQ(executors[0]->move->Obj, first.get());
        EXPECT_EQ(executors[1]->move->Obj, second.get());
        for (const BulletMovementExecutor* e : executors) {
            // The cast holds because every module in this list is a ProbeModule, whose instances
            // are all ProbeModuleInstance.
            const auto& probe = static_cast<const ProbeModuleInstance&>(*e->move);
            EXPECT_EQ(probe.inits, 1);
            EXPECT_TRUE(probe.shooterSetAtInit);
            EXPECT_EQ(probe.bulletAtInit, &bullet->transform());
            EXPECT_EQ(probe._shooter, shooter);
        }
    }
    // Same module, different bullets: shared instances would let one bullet's movement state
    // affect the other.
    EXPECT_NE(a->GetComponent<BulletMovementExecutor>()->move, b->GetComponent<BulletMovementExecutor>()->move);
}

TEST_F(AssemblyTest, DamageFoldsUpgradeThenPropertyThenSubShooter)
{
    // Non-commuting steps: any other order gives another number than ((10 + 5) x 2) - 3.
    auto config = Config(BulletTemplate());
    const std::shared_ptr<Shooter> shooter = MakeShooter(config);
    // The three steps are chosen so that their order shows. Doubling before adding, for example,
    // would give 10 x 2 + 5 - 3 = 22 instead of 27.
    shooter->DmgUpgradeProcessor->AddProcessor(Processer<int>::Modifier([](int v) { return v + 5; }));
    shooter->DmgPropertyProcessor->AddProcessor(Processer<int>::Modifier([](int v) { return v * 2; }));
    shooter->DmgSubShooterProcessor->AddProcessor(Processer<int>::Modifier([](int v) { return v - 3; }));
    // Folded from 0: the chain's own start value does not leak in.
    shooter->HitRecoverRateProcessor->AddProcessor(Processer<float>::Modifier([](float v) { return v + 0.25f; }));
    // Starting from 0 the two steps give (0 + 0.25) x 2 = 0.5; a start value of 1 would end at
    // 2.5.
    shooter->HitRecoverRateProcessor->AddProcessor(Processer<float>::Modifier([](float v) { return v * 2; }));

    GameObject* bullet = shooter->CreateBullet();
    ASSERT_NE(bullet, nullptr);
    const DMG* dmg = bullet->GetComponent<DMG>();
    EXPECT_EQ(dmg->DmgValue, 27);
    EXPECT_EQ(dmg->HitRecoverRate, 0.5f);
    EXPECT_EQ(dmg->property, shooter->property);

    // Every bullet is folded anew from the template's value.
    shooter->DmgUpgradeProcessor->ClearProcessor();
    // Without the upgrade step this is 10 x 2 - 3 = 17. Had the first bullet's 27 been written
    // back to the template, the result would be 51.
    EXPECT_EQ(shooter->CreateBullet()->GetComponent<DMG>()->DmgValue, 17);

    // A template without a damage carrier is built all the same.
    const std::shared_ptr<Shooter> harmless = MakeShooter(Config(BulletTemplate(/*withDmg=*/false)));
    GameObject* plain = harmless->CreateBullet();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<DMG>(), nullptr);
    EXPECT_NE(plain->GetComponent<SubShooterController>(), nullptr);
}

TEST_F(AssemblyTest, ColourAndSizeComeFromTheConfigurationThroughTheChains)
{
    auto config = Config(BulletTemplate());
    config->BulletColor = Color(0.5f, 0.25f, 0, 1);
    config->BulletSize = 1.5f;
    const std::shared_ptr<Shooter> shooter = MakeShooter(config);
    // The chain receives the configured colour and its result is what reaches the setter: (0.5,
    // 0.25, 0, 1) becomes (0.5, 0.25, 2, 1). The setter is expected to be called once, with the
    // final colour only.
    shooter->BulletColorProcessor->AddProcessor(Processer<Color>::Modifier([](Color c) {
        c.b = 2; // HDR values pass through
        return c;
    }));
    std::vector<Vector3> sizeSeen;
    // Records the input as well as changing it, because the final scale alone could not tell
    // whether BulletSize was applied before or after the chain.
    shooter->BulletSizeProcessor->AddProcessor(Processer<Vector3>::Modifier([&sizeSeen](Vector3 s) {
        sizeSeen.push_back(s);
        return s * 2.0f;
    }));

    GameObject* bullet = shooter->CreateBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_THAT(bullet->GetComponent<RecordingColorSetter>()->received, ElementsAre(Color(0.5f, 0.25f, 2, 1)));
    // The chain sees the scale already multiplied by BulletSize: 1.5 x 2 = 3 x the template's.
    EXPECT_THAT(sizeSeen, ElementsAre(Vector3(3, 1.5f, 1.5f)));
    // Traced through: (2, 1, 1) x 1.5 = (3, 1.5, 1.5), then x 2 in the chain = (6, 3, 3).
    EXPECT_EQ(bullet->transform().LocalScale(), Vector3(6, 3, 3));

    // Without a colour setter the size still applies.
    auto untinted = Config(BulletTemplate(true, /*withTint=*/false));
    untinted->BulletSize = 1.5f;
    GameObject* plain = MakeShooter(untinted)->CreateBullet();
    ASSERT_NE(plain, nullptr);
    // This shooter has no size processor, so the scale stops at the template's times 1.5.
    EXPECT_EQ(plain->transform().LocalScale(), Vector3(3, 1.5f, 1.5f));
}

TEST_F(AssemblyTest, TemplateChainPicksTheTemplateAndNoneMeansNoBulletAtAll)
{
    GameObject* flash = Prototype("Flash");
    flash->AddComponent<FlashMarker>();
    GameObject* trail = Prototype("Trail");
    trail->AddComponent<TrailRenderer>();
    GameObject* other = Prototype("Other");
    other->AddComponent<Bullet>();

    auto config = Config(BulletTemplate());
    // Flash, trail, end condition and hook are all switched on, so that the refusal further down
    // has something to suppress. With a bare configuration the same checks would prove little.
    config->ShootFeedback.Particles = TemplateRef("", flash);
    config->BulletTrail = TemplateRef("", trail);
    config->SelfDestroyConditions = {SelfDestroyOptions::selfDestroyByTime(1)};
    const std::shared_ptr<Shooter> shooter = MakeShooter(config);
    RecordingHook* hook = owner->gameObject().AddComponent<RecordingHook>();
    shooter->iProcessBulletObj = Ref<IProcessBullet>(hook);

    // Replaced: the bullet is a copy of the chain's template.
    shooter->BulletObjProcessor->AddProcessor(
        Processer<const GameObject*>::Modifier([other](const GameObject*) -> const GameObject* { return other; }));
    GameObject* replaced = shooter->CreateBullet();
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->name, "Other");
    // The other template carries no DMG and the assembly does not add one; parts of the configured
    // template do not leak into its replacement.
    EXPECT_EQ(replaced->GetComponent<DMG>(), nullptr);
    EXPECT_THAT(hook->bullets, ElementsAre(replaced));

    // None: no bullet, no trail, no feedback, no hook; nothing at all is made.
    shooter->BulletObjProcessor->AddProcessor(
        Processer<const GameObject*>::Modifier([](const GameObject*) -> const GameObject* { return nullptr; }));
    // Taken after the setup and right before the call, so the comparison covers any kind of object
    // the refused shot might create, even one that no later line looks for. The null comes from
    // the processor added last, which runs on the first one's result.
    const std::size_t objectsBefore = Object::LiveCount();
    EXPECT_EQ(shooter->CreateBullet(), nullptr);
    EXPECT_EQ(Object::LiveCount(), objectsBefore);
    // The one entry here, and the one flash and one trail below, belong to the replaced bullet.
    // They also show that a swapped template still gets the configured trail and feedback.
    EXPECT_EQ(hook->bullets.size(), 1u);
    EXPECT_EQ(FindObjectsOfType<FlashMarker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<BulletTrails>().size(), 1u);
}

TEST_F(AssemblyTest, TrailTakesWidthShapeTimeAndColourAndFollowsItsBullet)
{
    struct Case {
        ShooterConfigBase::TrailWidthType widthType;
        // The width expected at the tail end of the curve: 0 when the trail narrows, the full
        // TrailWidth of 0.8 when it stays the same.
        float endWidth;
    };
    for (const Case c : {Case{ShooterConfigBase::TrailWidthType::Descending, 0.0f},
                         Case{ShooterConfigBase::TrailWidthType::Same, 0.8f}}) {
        SCOPED_TRACE(c.endWidth);
        GameObject* trailTemplate = Prototype("Trail");
        trailTemplate->AddComponent<TrailRenderer>();
        trailTemplate->AddComponent<RecordingColorSetter>();
        auto config = Config(BulletTemplate());
        config->BulletTrail = TemplateRef("", trailTemplate);
        config->widthType = c.widthType;
        config->TrailWidth = 0.8f;
        config->TrailTime = 1.25f;
        config->TrailColor = Color(0, 1, 0, 0.5f);
        const std::shared_ptr<Shooter> shooter = MakeShooter(config);
        // Changes red alone, so the expected (1, 1, 0, 0.5) shows both the configured colour and
        // the chain's step.
        shooter->trailColorProcessor->AddProcessor(Processer<Color>::Modifier([](Color col) {
            col.r = 1;
            return col;
        }));

        GameObject* bullet = shooter->CreateBullet();
        ASSERT_NE(bullet, nullptr);
        const std::vector<BulletTrails*> trails = FindObjectsOfType<BulletTrails>();
        // In the second pass this also relies on the first pass's trail having expired; a leftover
        // would make it two.
        ASSERT_EQ(trails.size(), 1u);
        GameObject& trail = trails[0]->gameObject();
        // The trail is a root object, not a child of the bullet. A child would be removed together
        // with its bullet and could not linger.
        EXPECT_EQ(trail.transform().Parent(), nullptr);
        EXPECT_EQ(trails[0]->bulletTrans.Get(), &bullet->transform());
        EXPECT_EQ(trail.transform().Position(), bullet->transform().Position());
        const TrailRenderer* renderer = trail.GetComponent<TrailRenderer>();
        EXPECT_FLOAT_EQ(renderer->WidthCurve().Evaluate(0), 0.8f);
        // Halfway along the curve: (0.8 + 0) / 2 = 0.4 for Descending and 0.8 for Same, so the
        // curve has to run straight between its ends.
        EXPECT_FLOAT_EQ(renderer->WidthCurve().Evaluate(0.5f), (0.8f + c.endWidth) / 2);
        EXPECT_FLOAT_EQ(renderer->WidthCurve().Evaluate(1), c.endWidth);
        EXPECT_EQ(renderer->Time(), 1.25f);
        EXPECT_THAT(trail.GetComponent<RecordingColorSetter>()->received, ElementsAre(Color(1, 1, 0, 0.5f)));

        // It follows the bullet late in the frame, and goes 4 s after the bullet is gone.
        world.Tick(kFrame);
        bullet->transform().SetPosition(Vector3(-2, 5, 0));
        world.Tick(kFrame);
        EXPECT_EQ(trail.transform().Position(), Vector3(-2, 5, 0));
        // Taken while the trail exists. Once it is removed the plain reference may no longer be
        // used, whereas this handle can still be tested and turns false.
        const Ref<GameObject> trailRef(&trail);
        Destroy(bullet);
        world.Tick(kFrame);
        for (int i = 0; i < 190; ++i) world.Tick(kFrame); // 3.8 s
        EXPECT_TRUE(trailRef);
        EXPECT_EQ(trail.transform().Position(), Vector3(-2, 5, 0));
        // Another 0.4 s, which passes the 4 s mark. Checking about 0.2 s to either side keeps the
        // test independent of rounding and of the exact frame in which the countdown starts.
        for (int i = 0; i < 20; ++i) world.Tick(kFrame);
        EXPECT_FALSE(trailRef);
    }

    // Switched off: no trail even with a template.
    GameObject* trailTemplate = Prototype("Trail");
    auto off = Config(BulletTemplate());
    off->BulletTrail = TemplateRef("", trailTemplate);
    off->TrailEnabled = false;
    ASSERT_NE(MakeShooter(off)->CreateBullet(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<BulletTrails>().empty());
}

TEST_F(AssemblyTest, FeedbackPlaysOncePerBulletAtTheOwnersSpawnPoint)
{
    GameObject* flash = Prototype("Flash");
    flash->AddComponent<FlashMarker>();
    auto config = Config(BulletTemplate());
    config->ShootFeedback.Particles = TemplateRef("", flash);
    const std::shared_ptr<Shooter> shooter = MakeShooter(config);
    // No frame runs between the shots, so five flashes mean one per bullet; feedback limited to
    // once per frame would give fewer.
    for (int i = 0; i < 5; ++i) ASSERT_NE(shooter->CreateBullet(), nullptr);

    const std::vector<FlashMarker*> flashes = FindObjectsOfType<FlashMarker>();
    ASSERT_EQ(flashes.size(), 5u);
    for (const FlashMarker* f : flashes) EXPECT_EQ(f->transform().Position(), Vector3(3, 4, 0)); // not the bullets' (7, 0, 0)
}

TEST_F(AssemblyTest, ControllerGetsTheShooterAndThePatternsTargetKind)
{
    // Held in a local until the test ends, because the AssetRef in the configuration does not keep
    // the spawner alive.
    auto spawner = std::make_shared<DirectSpawner>();
    spawner->SpawnTarget = Shooter::Target::Player;
    auto config = Config(BulletTemplate());
    config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(spawner));
    const std::shared_ptr<Shooter> shooter = MakeShooter(config);
    GameObject* bullet = shooter->CreateBullet();
    ASSERT_NE(bullet, nullptr);
    const BulletMovementController* controller = bullet->GetComponent<BulletMovementController>();
    EXPECT_EQ(controller->shooter, shooter);
    EXPECT_EQ(controller->targetType, Shooter::Target::Player);
    // A bullet made by a direct CreateBullet call belongs to no group: its index stays 0 and it
    // has no group data.
    EXPECT_EQ(controller->BulletIndex, 0);
    EXPECT_EQ(controller->GroupDatas, nullptr);
}

TEST_F(AssemblyTest, SubShooterObjectsJoinTheHubsEndEvent)
{
    auto fired = Config(BulletTemplate());
    // Stored by hand because this configuration never goes through MakeShooter, while the
    // sub-shooter record refers to it through a non-owning AssetRef.
    configs.push_back(fired);
    SubShooterData withShooter;
    withShooter.subShooterEnum = SubShooterEnum::Interval;
    withShooter.SubShooter = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(fired));
    SubShooterData without; // no configuration: skipped
    without.ID = 2;

    // Run with and without an end condition, since the hub is added only when there is a record.
    // The sub-shooter object has to be made in both cases, but only the first has an event to
    // join.
    for (const bool withHub : {true, false}) {
        SCOPED_TRACE(withHub);
        auto config = Config(BulletTemplate());
        config->SubShooterDatas = {withShooter, without};
        if (withHub) config->SelfDestroyConditions = {SelfDestroyOptions::selfDestroyByTime(1)};
        const std::shared_ptr<Shooter> shooter = MakeShooter(config);
        // The chain's record is the one in use.
        shooter->subShooterData->AddProcessor(Processer<SubShooterData>::Modifier([](SubShooterData d) {
            d.DmgMultiplier = 0.5f;
            return d;
        }));

        GameObject* bullet = shooter->CreateBullet();
        ASSERT_NE(bullet, nullptr);
        const SubShooterController* controller = bullet->GetComponent<SubShooterController>();
        EXPECT_EQ(controller->shooter, shooter);
        // Two records, one instance: the record without a configuration leaves no empty slot
        // behind.
        ASSERT_EQ(controller->subShooterInstances.size(), 1u);
        const SubShooterInstances& instance = controller->subShooterInstances[0];
        EXPECT_EQ(instance.ShooterCondition, SubShooterEnum::Interval);
        EXPECT_EQ(instance.TimeCounter, std::numeric_limits<float>::infinity());
        EXPECT_EQ(instance.data.DmgMultiplier, 0.5f);
        GameObject* subObject = instance.subShooterObject.Get();
        ASSERT_NE(subObject, nullptr);
        EXPECT_EQ(subObject->name, "SubShooter");
        // Without a parent it does not go when the bullet is removed, which is why it needs the
        // hub's event to be told about the end. It also starts at the origin, not at the bullet's
        // (7, 0, 0).
        EXPECT_EQ(subObject->transform().Parent(), nullptr);
        EXPECT_EQ(subObject->transform().Position(), Vector3(0, 0, 0));

        SelfDestroyBullets* hub = bullet->GetComponent<SelfDestroyBullets>();
        if (!withHub) {
            EXPECT_EQ(hub, nullptr);
            continue;
        }
        ASSERT_NE(hub, nullptr);
        // One listener for the one sub-shooter object; the skipped record registers none.
        EXPECT_EQ(hub->OnSelfDestroy.Count(), 1);
        EXPECT_EQ(subObject->GetComponent<SelfDestruct>(), nullptr);
        // No frame runs between this call and the check, so the listener must act inside SelfExp
        // itself. It marks the sub-shooter object with a SelfDestruct instead of removing it on
        // the spot.
        hub->SelfExp();
        EXPECT_NE(subObject->GetComponent<SelfDestruct>(), nullptr);
    }
}

TEST_F(AssemblyTest, TheHubEndsABulletOnceInItsOrder)
{
    std::vector<std::string> log;
    // Put together by hand rather than by a shooter, so nothing but the hub, the probe and this
    // listener takes part in the end.
    GameObject* shot = GameObject::Create("Shot");
    shot->transform().SetPosition(Vector3(1, 2, 0));
    shot->AddComponent<Bullet>();
    SelfDestroyBullets* hub = shot->AddComponent<SelfDestroyBullets>();
    EndProbe* probe = shot->AddComponent<EndProbe>();
    probe->log = &log;
    // The entry's text records whether removal had already been asked for when the event fired, so
    // the order of event and removal is checked along with the order of event and notice.
    hub->OnSelfDestroy.AddListener(BulletEvent::Listener([&log, shot] {
        log.push_back(shot->IsDestroyRequested() ? "event after removal" : "event");
    }));
    world.Tick(kFrame); // the hub finds its bullet on its first frame

    hub->SelfExp(Vector3(5, 5, 0));
    // Must change nothing: a second event or notice would lengthen the lists below. The position
    // kept is the one given to the first call, (5, 5, 0), not the bullet's own (1, 2, 0).
    hub->SelfExp(); // a second condition in the same frame
    EXPECT_THAT(log, ElementsAre("event", "notice"));
    EXPECT_THAT(probe->positions, ElementsAre(Vector3(5, 5, 0)));
    // The object can still be read because removal is only requested; no frame has run since.
    EXPECT_TRUE(shot->IsDestroyRequested());
}

TEST_F(AssemblyTest, EachConditionEndsItsBulletThroughTheHub)
{
    // Used only as the character hit in the hit case. The no-target case still expects its bullet
    // to end in the first frame although this enemy object exists.
    GameObject* enemy = GameObject::Create("Enemy");
    Character* character = enemy->AddComponent<Character>();
    character->Team = Character::CharacterTeam::Enemy;

    struct Case {
        const char* name;
        SelfDestroyDatas record;
        // Runs between frames; an end asked for there takes effect at the end of the next frame.
        std::function<void(GameObject&, int frame)> poke;
        // Frames count from 1. A poke after frame n shows its effect in frame n + 1, which is why
        // the hit after frame 3 is expected to end the bullet in frame 4.
        int endsInFrame; // the frame at whose end the bullet is gone
    };
    const auto noPoke = [](GameObject&, int) {};
    SelfDestroyDatas reach = ReachRecord(1);
    const std::vector<Case> cases = {
        // Must exceed the boundary: 2.0 is not enough, 2.5 is.
        {"time 2 at 0.5 s frames", SelfDestroyOptions::selfDestroyByTime(2), noPoke, 5},
        {"distance 3 after two moves of 2", SelfDestroyOptions::selfDestroyByDistance(3, 0),
         [](GameObject& b, int frame) {
             // Moves of 2 after frames 1 and 2 add up to 2 and then 4. Only the second total
             // exceeds 3, so the bullet goes in frame 3.
             if (frame <= 2) b.GetComponent<SelfExpBulletByDistance>()->OnBulletMoveTo(2, Vector3());
         },
         3},
        {"counter 0 at its first counted bounce", SelfDestroyOptions::selfDestroyByCounter(0),
         [](GameObject& b, int frame) {
             if (frame == 2) b.GetComponent<SelfExpBulletByCounter>()->CountDown(SelfDestroyDatas::CounterTypes::Bounce);
         },
         3},
        {"hit", SelfDestroyOptions::selfDestroyByHitEnemy(true),
         [character](GameObject& b, int frame) {
             if (frame == 3) b.GetComponent<Bullet>()->OnGiveDamage(*character);
         },
         4},
        {"no enemy registered: the first frame", Record(Type::SelfDestroyByNoTarget), noPoke, 1},
        // No target ever seen: the target position is the origin.
        {"reach the origin", reach,
         [](GameObject& b, int frame) {
             // From (7, 0, 0) the bullet is 7 away from the origin, outside the reach distance of
             // 1. Moved here it is 0.5 away and ends in the next frame.
             if (frame == 2) b.transform().SetPosition(Vector3(0.5f, 0, 0));
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = Config(BulletTemplate());
        config->SelfDestroyConditions = {c.record};
        const std::shared_ptr<Shooter> shooter = MakeShooter(config);
        GameObject* bullet = shooter->CreateBullet();
        ASSERT_NE(bullet, nullptr);
        int ends = 0;
        bullet->GetComponent<SelfDestroyBullets>()->OnSelfDestroy.AddListener(BulletEvent::Listener([&ends] { ++ends; }));
        // Turns false once the bullet is really removed, and so serves both as the loop condition
        // and as the guard before each poke.
        const Ref<GameObject> alive(bullet);
        int frame = 0;
        // The limit of 10 turns a bullet that never ends into a failed frame count instead of an
        // endless loop.
        while (alive && frame < 10) {
            world.Tick(0.5f);
            ++frame;
            if (alive) c.poke(*alive, frame);
        }
        EXPECT_EQ(frame, c.endsInFrame);
        // Exactly once per bullet, even when the condition stays true after it has first been met.
        EXPECT_EQ(ends, 1);
    }
}

TEST(AssemblyRecords, BadRecordsAreRefusedAtLoadNamingTheField)
{
    struct Case {
        const char* json;
        const char* message;
    };
    // Each record breaks one rule, and the message must give the path to the field, list index
    // included: in the second case the empty record at index 0 is valid, so the error names index
    // 1. The limits differ by field: a time or delay may be 0, an interval may not.
    const Case cases[] = {
        {R"({"type": "ShooterConfig", "SelfDestroyConditions": [{"selfDestroyTypes": "SelfDestroyByCounter", "count": -1}]})",
         "shot: /SelfDestroyConditions/0/count: must be >= 0, got -1"},
        {R"({"type": "ShooterConfig", "SelfDestroyConditions": [{}, {"SelfDestroyTime": -2}]})",
         "shot: /SelfDestroyConditions/1/SelfDestroyTime: must be between 0 and 3600, got -2"},
        {R"({"type": "ShooterConfig", "SelfDestroyConditions": [{"selfDestroyTypes": "SelfDestroyByBounce"}]})",
         "shot: /SelfDestroyConditions/0/selfDestroyTypes: unknown value"},
        {R"({"type": "ShooterConfig", "SubShooterDatas": [{"subShooterEnum": "Interval", "Interval": 0}]})",
         "shot: /SubShooterDatas/0/Interval: must be > 0 and at most 3600, got 0"},
        {R"({"type": "ShooterConfig", "SubShooterDatas": [{"DisInterval": -1}]})",
         "shot: /SubShooterDatas/0/DisInterval: must be > 0, got -1"},
        {R"({"type": "ShooterConfig", "SubShooterDatas": [{"Delay": -0.5}]})",
         "shot: /SubShooterDatas/0/Delay: must be between 0 and 3600, got -0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new database for each case, so the first error in the list cannot come from an earlier
        // one.
        AssetDatabase db;
        EXPECT_EQ(db.LoadFromText<ShooterConfigBase>(c.json, "shot"), nullptr);
        ASSERT_FALSE(db.Errors().empty());
        // Only the beginning is compared, so further text after the named field and reason does
        // not fail the test.
        EXPECT_THAT(std::string(db.Errors().front().what()), ::testing::StartsWith(c.message));
    }

    // Named values read back as the records the assembly uses.
    AssetDatabase db;
    // One valid text that covers the nested record kinds, with enum values given by name and flag
    // sets given as numbers. The checks below also look at fields the text leaves out.
    const auto config = db.LoadFromText<ShooterConfigBase>(
        R"({"type": "ShooterConfig",
            "SelfDestroyConditions": [{"selfDestroyTypes": "SelfDestroyByCounter", "counterType": "Bounce", "count": 2},
                                      {"selfDestroyTypes": "SelfDestroyByReachTarget", "ReachTargetDistance": 0.5}],
            "SubShooterDatas": [{"subShooterEnum": "OnDestroy", "subShooterCondition": "EnemyExist", "DmgMultiplier": 1.5}],
            "SimpleBulletMovements": [{"timeRangeType": "StartEnd", "StartTime": 1, "EndTime": 3, "movementWays": 130,
                                       "SpeedData": {"Enabled": true, "Speed": 5},
                                       "forceRotationData": {"Enabled": true, "DirectionType": "PlayerToTarget"}}],
            "MovementPoints": [{"time": 0.5, "movementPointWays": 6, "target": "ParentBulletBefore"}]})",
        "shot");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->SelfDestroyConditions.size(), 2u);
    EXPECT_EQ(config->SelfDestroyConditions[0].selfDestroyTypes, Type::SelfDestroyByCounter);
    EXPECT_EQ(config->SelfDestroyConditions[0].count, 2);
    EXPECT_EQ(config->SelfDestroyConditions[1].ReachTargetDistance, 0.5f);
    ASSERT_EQ(config->SubShooterDatas.size(), 1u);
    EXPECT_EQ(config->SubShooterDatas[0].subShooterEnum, SubShooterEnum::OnDestroy);
    EXPECT_EQ(config->SubShooterDatas[0].subShooterCondition, SubShooterCondition::EnemyExist);
    ASSERT_EQ(config->SimpleBulletMovements.size(), 1u);
    const SimpleBulletMovement& record = config->SimpleBulletMovements[0];
    EXPECT_EQ(record.timeRangeType, SimpleBulletMovement::TimeRangeType::StartEnd);
    EXPECT_EQ(record.EndTime, 3.0f);
    EXPECT_TRUE(record.SpeedData.Enabled);
    EXPECT_EQ(record.SpeedData.Speed, 5.0f);
    // The text has no colour entry, and a group that is not mentioned stays disabled.
    EXPECT_FALSE(record.colorData.Enabled);
    EXPECT_EQ(record.noiseData.Noise2Scale, 0.5f); // defaults stay
    EXPECT_EQ(record.forceRotationData.DirectionType, BulletDirectionEnum::PlayerToTarget);
    ASSERT_EQ(config->MovementPoints.size(), 1u);
    const MovementPoint& point = config->MovementPoints[0];
    // The number 6 is read as a set of flags: it must contain Target and LookAtTarget but not
    // LookAtPlayer2Target.
    EXPECT_TRUE(HasFlag(point.movementPointWays, MovementPointEnums::Target));
    EXPECT_TRUE(HasFlag(point.movementPointWays, MovementPointEnums::LookAtTarget));
    EXPECT_FALSE(HasFlag(point.movementPointWays, MovementPointEnums::LookAtPlayer2Target));
    EXPECT_EQ(point.target, Shooter::Target::ParentBulletBefore);
}

TEST(AssemblyRecords, SubShotDamageRoundsHalvesToEvenAndNeverBelowOne)
{
    struct Case {
        float multiplier;
        int value;
        int expected;
    };
    // 0.5 x 5 = 2.5 goes to 2 and 1.5 x 3 = 4.5 to 4, where rounding halves up would give 3 and 5;
    // 0.5 x 3 = 1.5 goes to 2. 0.5 x 1 rounds to 0 and is raised to 1, as is 0 x 9. These products
    // are exact in binary, so the halves are true ties.
    for (const Case c : {Case{0.5f, 5, 2}, Case{0.5f, 3, 2}, Case{0.5f, 1, 1}, Case{1.5f, 3, 4}, Case{0.0f, 9, 1}}) {
        SubShooterData data;
        data.DmgMultiplier = c.multiplier;
        EXPECT_EQ(data.ProcessSubShooterDmg(c.value), c.expected) << c.multiplier << " x " << c.value;
    }
}

} // namespace
} // namespace game
