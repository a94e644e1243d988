// Sub-shooters: the small shooters a bullet carries, each firing its own
// configuration from the bullet on its trigger, under its condition, with the
// parent's damage chains and its record's multiplier; and what becomes of
// their objects when the bullet ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Bullets/Bullet.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Bullets/SelfDestroyOptions.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Dmgs/IBeforeSendDmg.h"
#include "game/Dmgs/IDamageGiver.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Shooters/SubShooters/SubShooterController.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Utils/SelfDestruct.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;

// Fixed, so that each test starts from the same random state.
constexpr uint32_t kSeed = 77031u;

// On the sub-shots' template: each copy notes when it was made and whether
// the "SubShooter" object watched by the test had been told to go by then.
class SubShot : public Behaviour {
    ENGINE_COMPONENT(SubShot)
public:
    // Static, because the copies are made inside the shooter and the test has no chance to hand
    // them anything before Awake. The fixture resets all three statics, which would otherwise
    // carry over from test to test.
    static inline Ref<GameObject> watched;
    static inline std::vector<bool> watchedHadSelfDestruct;
    // Counts copies ever made, including those already gone; ShotCount() sees just the ones still
    // found in the world.
    static inline int made = 0;

protected:
    // Runs while the shot is being created, so it catches the state of the watched object at that
    // moment, which the test could not see once the call has returned. The fixture zeroes `made`
    // before it adds this component to the template, so the tests' counts rely on the template
    // itself not waking.
    void Awake() override
    {
        ++made;
        // An unset or vanished object adds no entry, so the list can be shorter than `made`.
        if (const GameObject* const go = watched.Get()) {
            watchedHadSelfDestruct.push_back(go->GetComponent<SelfDestruct>() != nullptr);
        }
    }
};

// The plainest owner for the parent shooter: shots start at its object, and it offers itself as
// the behaviour behind them.
class ParentOwner : public Behaviour, public IShooterOwner {
    ENGINE_COMPONENT(ParentOwner)
public:
    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }
};

class SubShooterTest : public ::testing::Test {
protected:
    // Builds the scene in which a parent bullet can carry sub-shooters: a level to register
    // enemies with, an owner, and one template each for the parent's bullets and the sub-shots.
    SubShooterTest()
    {
        Random::InitState(kSeed);
        SubShot::watched.Reset();
        SubShot::watchedHadSelfDestruct.clear();
        SubShot::made = 0;
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        owner = GameObject::Create("Owner")->AddComponent<ParentOwner>();
        parentTemplate = GameObject::CreatePrototype("Parent");
        parentTemplate->AddComponent<Bullet>();
        // Both templates carry 10, the base of the damage figures in the tests, such as (10 + 2) x
        // 0.5 = 6.
        parentTemplate->AddComponent<DMG>()->DmgValue = 10;
        subTemplate = GameObject::CreatePrototype("Sub");
        subTemplate->AddComponent<Bullet>();
        subTemplate->AddComponent<SubShot>();
        subTemplate->AddComponent<DMG>()->DmgValue = 10;
        // The default is one sub-shot without a wait. A test that wants another burst calls
        // SubConfig again before Record(), because a record takes the configuration that is
        // current when it is made.
        SubConfig(1, 0.0f);
    }
    // The templates are destroyed by hand while the world still exists: members go after this body
    // has run.
    ~SubShooterTest() override
    {
        SubShot::watched.Reset();
        GameObject::DestroyPrototype(parentTemplate);
        GameObject::DestroyPrototype(subTemplate);
    }

    // What the sub-shooters fire: `count` sub-shots `interval` apart, straight at their start.
    void SubConfig(int count, float interval, std::vector<SelfDestroyDatas> ends = {})
    {
        auto pattern = std::make_shared<DirectSpawner>();
        pattern->ShootCount = count;
        pattern->ShootInterval = interval;
        // With no target the sub-shots do not depend on which characters a test has placed.
        pattern->SpawnTarget = Shooter::Target::Null;
        subConfig = std::make_shared<ShooterConfig>();
        subConfig->name = "sub";
        subConfig->Bullet = TemplateRef("", subTemplate);
        subConfig->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        subConfig->SelfDestroyConditions = std::move(ends);
        // Keeps the pattern and the configuration alive for the whole test, even after a later
        // call has replaced subConfig.
        kept.push_back(pattern);
        kept.push_back(subConfig);
    }

    SubShooterData Record(SubShooterEnum trigger, float multiplier = 1.0f,
                          SubShooterCondition condition = SubShooterCondition::Null)
    {
        SubShooterData data;
        data.subShooterEnum = trigger;
        data.subShooterCondition = condition;
        data.DmgMultiplier = multiplier;
        // Wraps the object built in memory, so no asset file is involved.
        data.SubShooter = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(subConfig));
        return data;
    }

    // The parent shooter, firing bullets that carry these records.
    std::shared_ptr<Shooter> Parent(std::vector<SubShooterData> records, std::vector<SelfDestroyDatas> ends = {})
    {
        // No spawner is set, because Fire() below asks the shooter for a single bullet directly.
        auto config = std::make_shared<ShooterConfig>();
        config->name = "parent";
        config->Bullet = TemplateRef("", parentTemplate);
        config->SubShooterDatas = std::move(records);
        // Tests that fetch SelfDestroyBullets from the bullet pass at least one record here.
        config->SelfDestroyConditions = std::move(ends);
        kept.push_back(config);
        std::shared_ptr<Shooter> shooter = config->InitializeShooter();
        shooter->iShooterOwner = Ref<IShooterOwner>(owner);
        return shooter;
    }

    // Makes one bullet without a burst and places it afterwards. A null from CreateBullet is
    // passed on to the caller, and most callers use the result unchecked.
    GameObject* Fire(Shooter& shooter, Vector3 at = Vector3(0, 0, 0))
    {
        GameObject* const bullet = shooter.CreateBullet();
        if (bullet != nullptr) bullet->transform().SetPosition(at);
        return bullet;
    }

    static SubShooterController& Controller(GameObject& bullet) { return *bullet.GetComponent<SubShooterController>(); }
    // `i` follows the order of the records given to Parent(). at() throws on a bad index instead
    // of reading past the end.
    static SubShooterInstances& Instance(GameObject& bullet, int i = 0)
    {
        return Controller(bullet).subShooterInstances.at(static_cast<std::size_t>(i));
    }

    // The damage carrier's hit, as far as it concerns the bullet's own components.
    static void Hit(GameObject& bullet, Character& target)
    {
        // All the before-send hooks run ahead of the first giver, so sub-shots triggered by the
        // hit exist before a giver may end the bullet.
        for (IBeforeSendDmg* const hook : bullet.GetComponents<IBeforeSendDmg>()) hook->OnBeforeSendDmg(target);
        for (IDamageGiver* const giver : bullet.GetComponents<IDamageGiver>()) giver->OnGiveDamage(target);
    }

    // The team is Enemy either way. Without registration the character can be hit, but the level
    // does not list it, so it does not satisfy SubShooterCondition::EnemyExist.
    Character* MakeCharacter(Vector3 at, bool registerAsEnemy)
    {
        GameObject* const go = GameObject::Create("Enemy");
        go->transform().SetPosition(at);
        Character* const character = go->AddComponent<Character>();
        character->Team = Character::CharacterTeam::Enemy;
        if (registerAsEnemy) level->RegisterEnemy(character);
        return character;
    }

    // Finds the sub-shots that still exist. Tests compare the lists built from it element by
    // element and take back() as the newest, so they rely on the order of creation.
    static std::vector<SubShot*> Shots() { return FindObjectsOfType<SubShot>(); }
    static int ShotCount() { return static_cast<int>(Shots().size()); }
    static std::vector<Vector3> ShotPositions()
    {
        std::vector<Vector3> out;
        for (const SubShot* shot : Shots()) out.push_back(shot->transform().Position());
        return out;
    }
    static std::vector<int> ShotDamage()
    {
        std::vector<int> out;
        for (const SubShot* shot : Shots()) out.push_back(shot->GetComponent<DMG>()->DmgValue);
        return out;
    }

    // Declared first so that it is built before, and destroyed after, the members that refer to
    // objects in it.
    World world;
    LevelManager* level = nullptr;
    ParentOwner* owner = nullptr;
    GameObject* parentTemplate = nullptr;
    GameObject* subTemplate = nullptr;
    std::shared_ptr<ShooterConfig> subConfig;
    std::vector<std::shared_ptr<const void>> kept;
};

TEST_F(SubShooterTest, OnHitFiresFromEachCharacterHitWithTheMultipliedParentDamage)
{
    const std::shared_ptr<Shooter> parent = Parent({Record(SubShooterEnum::OnHit, 0.5f)});
    // Added to the parent before the bullet is fired; the sub-shots must pick it up from there.
    parent->DmgUpgradeProcessor->AddProcessor(Processer<int>::Modifier([](int v) { return v + 2; }));
    // Away from all three characters, so the positions checked below can come only from the
    // characters hit.
    GameObject* const bullet = Fire(*parent, Vector3(1, 1, 0));
    const SimpleShooter* const sub = Instance(*bullet).simpleShooter.Get();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->gameObject().name, "SubShooter");
    EXPECT_EQ(sub->Owner.Get(), bullet);
    // Nothing to count per frame: the controller is off, and its hooks answer all the same.
    EXPECT_FALSE(Controller(*bullet).Enabled());
    world.Tick(0.02f);

    // Passing through three characters in one frame.
    const Vector3 at[] = {Vector3(4, 0, 0), Vector3(5, 1, 0), Vector3(6, -1, 0)};
    for (const Vector3& p : at) Hit(*bullet, *MakeCharacter(p, true));
    EXPECT_THAT(ShotPositions(), ElementsAre(at[0], at[1], at[2]));
    // (10 + 2) x 0.5, the multiplier held once by the sub-shooter's chain.
    EXPECT_THAT(ShotDamage(), Each(6));
    // Still one after three hits. Were the multiplier added again for each shot, the damage would
    // shrink from 6 to 3 on the second.
    EXPECT_EQ(sub->shooter->DmgSubShooterProcessor->Count(), 1);
}

// Goes through the real carrier's TryDmgTarget, where the other tests use the Hit() helper, and so
// checks the order of hooks that the helper assumes.
TEST_F(SubShooterTest, TheCarriersHitReachesTheSwitchedOffControllerBeforeTheHitIsDelivered)
{
    // The shooter is a temporary that the test does not keep; the bullet has to manage without the
    // test holding it.
    GameObject* const bullet = Fire(*Parent({Record(SubShooterEnum::OnHit)}), Vector3(1, 1, 0));
    DMG* const carrier = bullet->GetComponent<DMG>();
    carrier->TargetTeam = Character::CharacterTeam::Enemy;
    int hitsGiven = 0;
    bullet->GetComponent<Bullet>()->OnGiveDmgToTarget.AddListener(BulletEvent::Listener([&] {
        // Checked inside the listener, since the order of sub-shot and delivery can no longer be
        // told once the call is over.
        EXPECT_EQ(ShotCount(), 1); // the sub-shot came first
        ++hitsGiven;
    }));
    world.Tick(0.02f);
    ASSERT_FALSE(Controller(*bullet).Enabled());

    carrier->TryDmgTarget(MakeCharacter(Vector3(4, 2, 0), true)->gameObject());
    EXPECT_THAT(ShotPositions(), ElementsAre(Vector3(4, 2, 0)));
    // Also shows that the listener ran; otherwise the expectation inside it could be skipped
    // unnoticed.
    EXPECT_EQ(hitsGiven, 1);
}

TEST_F(SubShooterTest, IntervalFiresOnItsFirstFrameThenOnceMoreThanIntervalHasPassed)
{
    SubShooterData record = Record(SubShooterEnum::Interval, 1.5f);
    record.Interval = 1.0f;
    const std::shared_ptr<Shooter> parent = Parent({record});
    GameObject* const bullet = Fire(*parent);
    std::vector<int> shotFrames;
    // 0.25 s frames; the bullet moves one unit right before each frame.
    for (int frame = 1; static_cast<int>(shotFrames.size()) < 10 && frame < 100; ++frame) {
        bullet->transform().SetPosition(Vector3(static_cast<float>(frame), 0, 0));
        const int before = ShotCount();
        world.Tick(0.25f);
        if (ShotCount() > before) {
            shotFrames.push_back(frame);
            // The x coordinate equals the frame number, so this shows the shot started where the
            // bullet stood in that very frame and not one behind.
            EXPECT_EQ(Shots().back()->transform().Position(), Vector3(static_cast<float>(frame), 0, 0));
        }
        // Checked in frames without a shot too: the sub-shooter's object follows its bullet all
        // the time.
        EXPECT_EQ(Instance(*bullet).subShooterObject->transform().Position(),
                  Vector3(static_cast<float>(frame), 0, 0));
    }
    // 1.0 is not more than 1: each shot comes at the fifth frame after the last.
    EXPECT_THAT(shotFrames, ElementsAre(1, 6, 11, 16, 21, 26, 31, 36, 41, 46));
    // Ten bursts, each 10 x 1.5: the multiplier applies once to each, not ten times to the last.
    EXPECT_THAT(ShotDamage(), Each(15));
    EXPECT_EQ(Instance(*bullet).simpleShooter->shooter->DmgSubShooterProcessor->Count(), 1);
}

TEST_F(SubShooterTest, DelayFiresOnceInTheFirstFrameItsCountedTimeExceedsTheDelay)
{
    struct Case {
        const char* name;
        float delay;
        float frameTime;
        float timeScale;
        int firesInFrame; // 0: never
    };
    // In the first case the count runs 0.2, 0.4, 0.6 and first exceeds 0.5 in frame 3. In the
    // second, 0.4 equals the delay in frame 2, so the shot also waits for frame 3.
    const Case cases[] = {
        {"0.5 at 0.2 s frames", 0.5f, 0.2f, 1.0f, 3},
        {"0.4 at 0.2 s frames: 0.4 is not more", 0.4f, 0.2f, 1.0f, 3},
        {"0 fires on the first frame", 0.0f, 0.02f, 1.0f, 1},
        {"the game clock stopped", 0.0f, 0.02f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        SubShooterData record = Record(SubShooterEnum::Delay);
        record.Delay = c.delay;
        GameObject* const bullet = Fire(*Parent({record}));
        const Ref<GameObject> alive(bullet);
        std::vector<int> shotFrames;
        // Twenty frames go far past each due time, so a second shot would show up in the list.
        for (int frame = 1; frame <= 20; ++frame) {
            const int before = ShotCount();
            world.Tick(c.frameTime);
            if (ShotCount() > before) shotFrames.push_back(frame);
        }
        EXPECT_EQ(shotFrames, c.firesInFrame == 0 ? std::vector<int>{} : std::vector<int>{c.firesInFrame});
        // The scale is global, so it is restored before the cleaning tick and the next case.
        Time::SetTimeScale(1.0f);
        Destroy(bullet);
        for (SubShot* shot : Shots()) Destroy(&shot->gameObject());
        // Lets the destroyed objects go, so the next case does not find this one's shots.
        world.Tick(0.02f);
    }
}

TEST_F(SubShooterTest, DistanceGivesAtMostOneShotPerNoticeAndCarriesTheRestOver)
{
    SubShooterData record = Record(SubShooterEnum::DisInterval);
    record.DisInterval = 1.0f;
    GameObject* const bullet = Fire(*Parent({record}));
    SubShooterController& controller = Controller(*bullet);
    world.Tick(0.02f);

    // 2.5 units would pay for two shots, but one notice gives one: 2.5 - 1.0 leaves 1.5. The
    // bullet itself stays at the origin, so the shot's place comes from the position passed in.
    controller.OnBulletMoveTo(2.5f, Vector3(2, 0, 0));
    EXPECT_EQ(Instance(*bullet).DistanceCounter, 1.5f);
    // No distance is added, yet the 1.5 left over pays for another shot and leaves 0.5.
    controller.OnBulletMoveTo(0.0f, Vector3(3, 0, 0));
    EXPECT_EQ(Instance(*bullet).DistanceCounter, 0.5f);
    // 0.5 + 0.4 = 0.9 is short of 1, so there are still two shots.
    controller.OnBulletMoveTo(0.4f, Vector3(4, 0, 0));
    EXPECT_THAT(ShotPositions(), ElementsAre(Vector3(2, 0, 0), Vector3(3, 0, 0)));
    controller.OnBulletMoveTo(0.1f, Vector3(5, 0, 0)); // 1.0 is enough: at least DisInterval
    EXPECT_EQ(ShotCount(), 3);
}

TEST_F(SubShooterTest, SelfDestructionTellsTheObjectsToGoThenFiresTheEndShotsWhereTheBulletEnded)
{
    // A long burst: five sub-shots a second apart.
    SubConfig(10, 1.0f);
    const std::shared_ptr<Shooter> parent =
        Parent({Record(SubShooterEnum::OnDestroy)}, {SelfDestroyOptions::selfDestroyByTime(100)});
    // Far from the end point (3, 3, 0) passed to SelfExp, so the check can tell the two places
    // apart.
    GameObject* const bullet = Fire(*parent, Vector3(7, 7, 0));
    const Ref<GameObject> subObject = Instance(*bullet).subShooterObject;
    // Must be set before SelfExp, because the first sub-shot is made inside that call and looks at
    // it while waking.
    SubShot::watched = subObject;
    world.Tick(0.5f);

    const Ref<GameObject> alive(bullet);
    bullet->GetComponent<SelfDestroyBullets>()->SelfExp(Vector3(3, 3, 0));
    EXPECT_THAT(ShotPositions(), ElementsAre(Vector3(3, 3, 0)));
    // One entry, and true: the object already carried its SelfDestruct when the first end shot was
    // made.
    EXPECT_THAT(SubShot::watchedHadSelfDestruct, ElementsAre(true));
    world.Tick(0.5f);
    EXPECT_FALSE(alive);    // the bullet is gone...
    EXPECT_TRUE(subObject); // ...its sub-shooter is not, and its burst goes on

    // The self-destruct clock starts on its first frame (1.0 s): the object goes at 5.0 s,
    // ending the burst after its shots at 0.5, 1.5, 2.5, 3.5 and 4.5 s.
    while (Time::TimeSinceStart() < 4.25f) {
        // Time goes from 1.0 to 4.5 s here. The limit 4.25 lies between two frames, so rounding
        // cannot add or drop one.
        world.Tick(0.5f);
        ASSERT_TRUE(subObject) << "gone at " << Time::TimeSinceStart();
    }
    world.Tick(0.5f);
    EXPECT_FALSE(subObject);
    // Three more seconds, in which a burst still running would have made further shots.
    for (int i = 0; i < 6; ++i) world.Tick(0.5f);
    // The pattern asks for ten, but the object's end cuts the burst after five. `made` is used
    // because it also counts shots that are already gone.
    EXPECT_EQ(SubShot::made, 5);
}

// The controller is told of the end twice by hand; the first notice must not use up the end shot.
TEST_F(SubShooterTest, EveryEndNoticeFiresTheEndShotsAgain)
{
    GameObject* const bullet = Fire(*Parent({Record(SubShooterEnum::OnDestroy)}));
    Controller(*bullet).OnBulletDestroyAtPos(Vector3(1, 0, 0));
    Controller(*bullet).OnBulletDestroyAtPos(Vector3(2, 0, 0));
    EXPECT_THAT(ShotPositions(), ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0)));
}

TEST_F(SubShooterTest, EachTriggerShootsOnlyWhenItsConditionHolds)
{
    struct Case {
        SubShooterCondition condition;
        bool enemy;
        bool shoots;
    };
    const Case conditions[] = {
        {SubShooterCondition::Null, false, true},
        {SubShooterCondition::EnemyExist, true, true},
        {SubShooterCondition::EnemyExist, false, false},
        {static_cast<SubShooterCondition>(7), true, false}, // unknown: never
    };
    const SubShooterEnum triggers[] = {SubShooterEnum::OnHit, SubShooterEnum::Interval, SubShooterEnum::Delay,
                                       SubShooterEnum::DisInterval, SubShooterEnum::OnDestroy};
    // Something to hit in each round. It is not registered, so it does not make the EnemyExist
    // condition true.
    Character* const bystander = MakeCharacter(Vector3(9, 0, 0), false);
    for (const Case& c : conditions) {
        for (const SubShooterEnum trigger : triggers) {
            SCOPED_TRACE(testing::Message() << "condition " << static_cast<int>(c.condition) << ", enemy "
                                            << c.enemy << ", trigger " << static_cast<int>(trigger));
            Character* const enemy = c.enemy ? MakeCharacter(Vector3(-9, 0, 0), true) : nullptr;
            // The record leaves interval, delay and distance at their defaults, so the test relies
            // on a 0.02 s frame and a move of one unit being enough. The self-destroy record
            // provides the SelfDestroyBullets used below.
            GameObject* const bullet = Fire(*Parent({Record(trigger, 1.0f, c.condition)},
                                                    {SelfDestroyOptions::selfDestroyByTime(100)}));
            // One of each trigger: the first frame, a hit, a move of one unit, the end.
            world.Tick(0.02f);
            Hit(*bullet, *bystander);
            Controller(*bullet).OnBulletMoveTo(1.0f, Vector3());
            bullet->GetComponent<SelfDestroyBullets>()->SelfExp();
            // All four events happen in each round, so exactly one shot also means that the events
            // of other triggers did not set this one off.
            EXPECT_EQ(ShotCount(), c.shoots ? 1 : 0);

            for (SubShot* shot : Shots()) Destroy(&shot->gameObject());
            if (enemy != nullptr) {
                // Taken off the level's list first, so a later round without an enemy really has
                // none.
                level->RemoveEnemy(enemy);
                Destroy(&enemy->gameObject());
            }
            world.Tick(0.02f);
        }
    }
}

TEST_F(SubShooterTest, AShotWhoseConditionFailsIsLost)
{
    SubShooterData delay = Record(SubShooterEnum::Delay, 1.0f, SubShooterCondition::EnemyExist);
    SubShooterData interval = Record(SubShooterEnum::Interval, 1.0f, SubShooterCondition::EnemyExist);
    interval.Interval = 1.0f;
    GameObject* const bullet = Fire(*Parent({delay, interval}));
    world.Tick(0.25f); // both come due with no enemy: both shots lost
    EXPECT_EQ(ShotCount(), 0);
    // From here on the condition holds. A shot that had merely been postponed would now come in
    // frame 2.
    MakeCharacter(Vector3(), true);
    std::vector<int> shotFrames;
    for (int frame = 2; frame <= 12; ++frame) {
        const int before = ShotCount();
        world.Tick(0.25f);
        if (ShotCount() > before) shotFrames.push_back(frame);
    }
    // The delay is spent for good; the interval restarted its count at the lost shot.
    EXPECT_THAT(shotFrames, ElementsAre(6, 11));
    // Index 0 is the delay record. Spent means it will not come due again, although it did not
    // shoot.
    EXPECT_TRUE(Instance(*bullet, 0).spent);
}

TEST_F(SubShooterTest, SubShotsShareOnlyTheParentsTwoDamageChains)
{
    SubShooterData record = Record(SubShooterEnum::Interval);
    record.Interval = 1.0f;
    const std::shared_ptr<Shooter> parent = Parent({record});
    GameObject* const bullet = Fire(*parent);
    world.Tick(0.25f);
    ASSERT_EQ(ShotCount(), 1);
    const Shooter& sub = *Instance(*bullet).simpleShooter->shooter;
    // Compares the pointers: the sub-shooter uses the parent's very chains and not copies with the
    // same content.
    EXPECT_EQ(sub.DmgPropertyProcessor, parent->DmgPropertyProcessor);
    EXPECT_EQ(sub.DmgUpgradeProcessor, parent->DmgUpgradeProcessor);

    // Later changes to the parent's chains: damage reaches the next shot, the count does not.
    parent->DmgPropertyProcessor->AddProcessor(Processer<int>::Modifier([](int v) { return v + 5; }));
    // If the count chain were shared as well, the next trigger would make three sub-shots instead
    // of one.
    parent->BulletCountUpgradeProcessor->AddProcessor(Processer<int>::Modifier([](int v) { return v + 2; }));
    for (int i = 0; i < 5; ++i) world.Tick(0.25f);
    // The first shot keeps the 10 it was made with; the second, due in frame 6, gets 10 + 5 = 15.
    EXPECT_THAT(ShotDamage(), ElementsAre(10, 15));
}

// ---- what becomes of the sub-shooter objects --------------------------------

TEST_F(SubShooterTest, ObjectsOfABulletEndingWithoutSelfDestructionGoWithIt)
{
    // The wave's end below is sent through this component, so it has to exist before the cases
    // run.
    GameObject::Create("Events")->AddComponent<EventManager>();
    Character* const enemy = MakeCharacter(Vector3(), true);
    struct Case {
        const char* name;
        bool hub;
        std::function<void(GameObject&)> end;
    };
    // Three ways to go that are not self-destruction. In the first, destruction on contact has to
    // be switched on before the hit that uses it.
    const std::vector<Case> cases = {
        {"destroyed on contact", true,
         [enemy](GameObject& b) {
             b.GetComponent<Bullet>()->EnableDestroyOnCollision();
             Hit(b, *enemy);
         }},
        {"at the wave's end", true, [](GameObject&) { EventManager::TriggerEvent(EventNames::FinishWave); }},
        {"no self-destroy records", false, [](GameObject& b) { Destroy(&b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SelfDestroyDatas> ends;
        if (c.hub) ends.push_back(SelfDestroyOptions::selfDestroyByTime(100));
        // The OnDestroy record is the one that would betray a removal wrongly treated as an end,
        // since it would leave a sub-shot behind.
        GameObject* const bullet =
            Fire(*Parent({Record(SubShooterEnum::OnDestroy), Record(SubShooterEnum::DisInterval)}, ends));
        // Refs and not plain pointers, because the objects are expected to be gone when they are
        // looked at again.
        const Ref<GameObject> alive(bullet);
        const Ref<GameObject> first = Instance(*bullet, 0).subShooterObject;
        const Ref<GameObject> second = Instance(*bullet, 1).subShooterObject;
        world.Tick(0.02f);
        c.end(*bullet);
        world.Tick(0.02f);
        EXPECT_FALSE(alive);
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        EXPECT_EQ(ShotCount(), 0); // the removal fires nothing
    }
}

TEST_F(SubShooterTest, AnObjectStillFiringOutlivesItsBulletUntilWhatItFiredIsDone)
{
    // Three sub-shots 0.5 s apart, each ending itself after 0.2 s.
    SubConfig(3, 0.5f, {SelfDestroyOptions::selfDestroyByTime(0.2f)});
    GameObject* const bullet = Fire(*Parent({Record(SubShooterEnum::OnHit)}));
    // The same hit starts the sub-burst and ends the bullet, so the object has just begun to fire
    // when its bullet goes.
    bullet->GetComponent<Bullet>()->EnableDestroyOnCollision();
    const Ref<GameObject> alive(bullet);
    const Ref<GameObject> subObject = Instance(*bullet).subShooterObject;
    world.Tick(0.1f);
    Hit(*bullet, *MakeCharacter(Vector3(2, 0, 0), true));
    world.Tick(0.1f);
    EXPECT_FALSE(alive);
    // Stops the test here if the object is already gone, since the rest is about how long it
    // stays.
    ASSERT_TRUE(subObject);

    // Bounded, so an object that stays for good fails the next check instead of looping without
    // end.
    for (int frames = 0; subObject && frames < 100; ++frames) world.Tick(0.1f);
    EXPECT_FALSE(subObject);
    EXPECT_EQ(SubShot::made, 3); // the burst ran to its end
    // Sub-shots at 0.1, 0.6 and 1.1 s, the last gone at 1.4 s; the burst waits out its
    // interval and ends in the routine phase at 1.6 s; the next frame sees nothing running.
    EXPECT_NEAR(Time::TimeSinceStart(), 1.7f, 0.01f);
}

} // namespace
} // namespace game
