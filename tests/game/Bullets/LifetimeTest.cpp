// A bullet's life beyond its movement: its reactions to the hits it deals,
// the wave's end, the trail that outlives it, and the self-destroy conditions
// ending it through the hub exactly once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Bullets/Bullet.h"
#include "game/Bullets/BulletTrails.h"
#include "game/Bullets/BulletWaveListeners.h"
#include "game/Bullets/IReachTarget.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Bullets/SelfDestroyOptions.h"
#include "game/Bullets/SelfExpBulletByCounter.h"
#include "game/Bullets/SelfExpBulletByDistance.h"
#include "game/Bullets/SelfExpBulletByHit.h"
#include "game/Bullets/SelfExpBulletByNoTarget.h"
#include "game/Bullets/SelfExpBulletByTime.h"
#include "game/Bullets/SelfExpBulletReachTarget.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Dmgs/IBeforeSendDmg.h"
#include "game/Dmgs/IDamageGiver.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SubShooters/BulletDestroyAtPos.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Counter = SelfDestroyDatas::CounterTypes;

// Fixed seed for the engine's random generator, set in the hit fixture so that any draw made there
// repeats from run to run.
constexpr uint32_t kSeed = 5150u;

// Stands where the sub-shooter controller sits: hears the hub's end notice.
// What it hears outlives the bullet.
class EndNotices : public Behaviour, public BulletDestroyAtPos {
    ENGINE_COMPONENT(EndNotices)
public:
    // Held by shared pointer because MakeShot keeps a second owner in Shot::notices: the tests
    // read the positions after the bullet and this component are gone.
    std::shared_ptr<std::vector<Vector3>> at = std::make_shared<std::vector<Vector3>>();
    void OnBulletDestroyAtPos(Vector3 Pos) override { at->push_back(Pos); }
};

// Marks the copies of the hit-particle and explosion templates.
class SparkMark : public Component {
    ENGINE_COMPONENT(SparkMark)
};
class BlastMark : public Component {
    ENGINE_COMPONENT(BlastMark)
};

// Would hear a hit delivered by this bullet's damage carrier.
class HitProbe : public Behaviour, public IBeforeSendDmg, public IDamageGiver {
    ENGINE_COMPONENT(HitProbe)
public:
    // Both counts start at 0 and are read on the spawned bullet itself, so they must still be 0 if
    // no damage was sent.
    int before = 0;
    int given = 0;
    void OnBeforeSendDmg(Character&) override { ++before; }
    void OnGiveDamage(Character&) override { ++given; }
};

// The least a Shooter needs as owner: a spawn point at its own position, itself as the shooting
// behaviour, and a Shoot that does nothing, so bullets come from direct CreateBullet calls.
class NullOwner : public Behaviour, public IShooterOwner {
    ENGINE_COMPONENT(NullOwner)
public:
    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }
};

// One bullet object built by hand: Bullet, hub, end notices, then conditions.
struct Shot {
    // The three raw pointers dangle once the object is destroyed. Check `alive` before using them
    // after a tick; `notices` and `ends` stay readable.
    GameObject* object = nullptr;
    Bullet* bullet = nullptr;
    SelfDestroyBullets* hub = nullptr;
    std::shared_ptr<std::vector<Vector3>> notices;
    // Shared with the hub's listener, so every copy of a Shot, including one moved inside a
    // vector, reads the same count.
    std::shared_ptr<int> ends = std::make_shared<int>(0);
    // Turns false when the object is really gone, which is at the end of a frame and not at the
    // moment Destroy is called.
    Ref<GameObject> alive;

    int Ends() const { return *ends; }
};

// Adds no self-destroy condition and leaves the bullet's flags and effect templates at their
// defaults. Callers add conditions before the first tick, so those start with the bullet's first
// frame.
Shot MakeShot(Vector3 position = Vector3(1, 2, 0))
{
    Shot shot;
    shot.object = GameObject::Create("Shot");
    shot.object->transform().SetPosition(position);
    shot.bullet = shot.object->AddComponent<Bullet>();
    shot.hub = shot.object->AddComponent<SelfDestroyBullets>();
    shot.notices = shot.object->AddComponent<EndNotices>()->at;
    // The listener captures this pointer by value. Capturing the local `shot` by reference would
    // leave it pointing at a dead variable after the return.
    const std::shared_ptr<int> ends = shot.ends;
    shot.hub->OnSelfDestroy.AddListener(BulletEvent::Listener([ends] { ++*ends; }));
    shot.alive = Ref<GameObject>(shot.object);
    return shot;
}

// Sets the team but does not register the character with a LevelManager. A test that needs it seen
// as a live enemy must call RegisterEnemy itself.
Character* MakeCharacter(const char* name, Vector3 position, Character::CharacterTeam team)
{
    GameObject* const go = GameObject::Create(name);
    go->transform().SetPosition(position);
    Character* const character = go->AddComponent<Character>();
    character->Team = team;
    return character;
}

// Counts live objects in the scene. Templates made with CreatePrototype are not among them: the
// hit tests expect 2 marks after two hits although the template carries one too.
template <class T>
int CountOf()
{
    return static_cast<int>(FindObjectsOfType<T>().size());
}

// ---- self-destroy conditions ------------------------------------------------

TEST(SelfDestroyConditionsTest, EachConditionEndsJustPastItsBoundary)
{
    // Each case drives one condition frame by frame and names the first
    // frame whose end sees the bullet gone (0: it survives all frames).
    struct Case {
        const char* name;
        float frameTime;
        // Runs once, before the first tick, to attach the condition under test.
        std::function<void(Shot&)> setUp;
        std::function<void(Shot&, int frame)> drive; // before frame `frame`
        // Frames count from 1, which leaves 0 free to mean that the bullet outlived the whole
        // loop.
        int goneAfterFrame;
    };
    const auto none = [](Shot&, int) {};
    // The limits are strict: reaching one holds, passing it ends. With time 2 and 0.5 s frames,
    // frame 4 stands at 2.0 and holds, and frame 5 at 2.5 ends. The 0.5 and 0.25 steps add up
    // exactly in floating point, so rounding cannot shift the boundary.
    const std::vector<Case> cases = {
        {"time 2 at 0.5 s frames: 2.0 holds, 2.5 ends", 0.5f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(2); }, none, 5},
        {"time 0 ends on the first frame", 0.02f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(0); }, none, 1},
        {"time 1 at 0.25 s frames ends at 1.25", 0.25f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(1); }, none, 5},
        {"distance 3: 3.0 holds, a little more ends", 0.02f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByDistance>()->SetRequiredData(3); },
         [](Shot& s, int frame) {
             if (!s.alive) return;
             SelfExpBulletByDistance* const d = s.object->GetComponent<SelfExpBulletByDistance>();
             // Two moves of 1.5 bring the sum to exactly 3.0 on frame 3. Frame 4 passes without a
             // move to show that 3.0 holds, and the 0.001 on frame 5 takes it over.
             if (frame == 2 || frame == 3) d->OnBulletMoveTo(1.5f, Vector3());
             if (frame == 5) d->OnBulletMoveTo(0.001f, Vector3());
         },
         5},
        {"counter 0 ends at the first bounce", 0.02f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByCounter>()->SetRequiredData(0); },
         [](Shot& s, int frame) {
             // Nothing is counted on frames 1 and 2, which shows that a count of 0 is still
             // allowed. The first bounce takes it below 0 and ends the bullet in frame 3.
             if (s.alive && frame == 3) s.object->GetComponent<SelfExpBulletByCounter>()->CountDown(Counter::Bounce);
         },
         3},
        {"counter 2 survives two bounces and ends at the third", 0.02f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByCounter>()->SetRequiredData(2); },
         [](Shot& s, int frame) {
             // One bounce a frame from frame 2 on: the count goes 2, 1, 0 and then below 0, so the
             // third bounce, on frame 4, ends the bullet.
             if (s.alive && frame >= 2) s.object->GetComponent<SelfExpBulletByCounter>()->CountDown(Counter::Bounce);
         },
         4},
        // Set before the first frame there is no hub to tell yet: the value stands, nothing ends.
        {"a count set below 0 before the first frame", 0.02f,
         [](Shot& s) { s.object->AddComponent<SelfExpBulletByCounter>()->SetCount(-1); }, none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A World for each case, so that no bullet or clock reading carries over from the case
        // before.
        World world;
        Shot shot = MakeShot();
        c.setUp(shot);
        int goneAfter = 0;
        // Eight frames leave room beyond the latest expected end, frame 5, so a late end shows up
        // as a wrong number. The loop stops at the first frame that finds the bullet gone.
        for (int frame = 1; frame <= 8 && goneAfter == 0; ++frame) {
            c.drive(shot, frame);
            world.Tick(c.frameTime);
            if (!shot.alive) goneAfter = frame;
        }
        EXPECT_EQ(goneAfter, c.goneAfterFrame);
        // The end must be reported once and not again on later frames; a surviving bullet must
        // report none.
        EXPECT_EQ(shot.Ends(), c.goneAfterFrame == 0 ? 0 : 1);
        // The end notice has to match the hub's event one for one.
        EXPECT_EQ(shot.notices->size(), static_cast<std::size_t>(shot.Ends()));
    }
}

TEST(SelfDestroyConditionsTest, TimeStandsStillWithTheGameClock)
{
    World world;
    Shot shot = MakeShot();
    shot.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(0.1f);
    Time::SetTimeScale(0.0f);
    // 50 frames of 0.1 s are 5 s of unscaled time, fifty times the limit, so a condition reading
    // the unscaled clock would have ended the bullet here.
    for (int i = 0; i < 50; ++i) world.Tick(0.1f);
    EXPECT_TRUE(shot.alive);
    EXPECT_EQ(shot.object->GetComponent<SelfExpBulletByTime>()->CurTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // Two frames are needed: the first brings the time to the limit of 0.1, which has to be
    // passed, and the second to 0.2.
    world.Tick(0.1f);
    world.Tick(0.1f);
    EXPECT_FALSE(shot.alive);
}

TEST(SelfDestroyConditionsTest, TwoConditionsHoldingInOneFrameEndTheBulletOnce)
{
    World world;
    // A level with no enemy registered, which is what makes the no-target condition hold.
    GameObject::Create("Level")->AddComponent<LevelManager>();
    Shot shot = MakeShot(Vector3(4, 5, 0));
    // Both hold on the first frame: the time is past 0 and no enemy is registered.
    shot.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(0);
    shot.object->AddComponent<SelfExpBulletByNoTarget>();
    world.Tick(0.02f);
    EXPECT_FALSE(shot.alive);
    EXPECT_EQ(shot.Ends(), 1);
    // The notice carries the bullet's position. A spot away from MakeShot's default shows that it
    // is read from the object.
    EXPECT_THAT(*shot.notices, ElementsAre(Vector3(4, 5, 0)));
}

TEST(SelfDestroyConditionsTest, NoTargetEndsOnTheFirstFrameWithoutAnEnemy)
{
    World world;
    LevelManager* const level = GameObject::Create("Level")->AddComponent<LevelManager>();
    Shot lonely = MakeShot();
    lonely.object->AddComponent<SelfExpBulletByNoTarget>();
    world.Tick(0.02f);
    EXPECT_FALSE(lonely.alive);

    Character* const enemy = MakeCharacter("Enemy", Vector3(), Character::CharacterTeam::Enemy);
    // Without this the hunter would end on its first frame, just as the lonely bullet did.
    level->RegisterEnemy(enemy);
    Shot hunter = MakeShot();
    hunter.object->AddComponent<SelfExpBulletByNoTarget>();
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_TRUE(hunter.alive);
    // Gone at the end of this frame; in the next one no live enemy is left.
    Destroy(&enemy->gameObject());
    world.Tick(0.02f);
    EXPECT_TRUE(hunter.alive);
    world.Tick(0.02f);
    EXPECT_FALSE(hunter.alive);
    EXPECT_EQ(hunter.Ends(), 1);
}

// Unlike the tests above, the bullets come from a real Shooter: the config names the condition and
// its distance, and the test attaches no condition component by hand.
TEST(SelfDestroyConditionsTest, ReachTargetEndsNearTheOriginWithoutTargetAndDealsNoDamage)
{
    World world;
    GameObject* const bulletTemplate = GameObject::CreatePrototype("Seeker");
    // Starts 5 units from the origin, well outside the reach of 1, so the bullets survive until
    // one is moved.
    bulletTemplate->transform().SetPosition(Vector3(5, 0, 0));
    bulletTemplate->AddComponent<Bullet>();
    bulletTemplate->AddComponent<DMG>()->DmgValue = 4;
    // Sits beside the DMG on the same object, so a hit sent by that carrier would raise its
    // counters.
    bulletTemplate->AddComponent<HitProbe>();
    auto config = std::make_shared<ShooterConfig>();
    config->name = "seeker";
    config->Bullet = TemplateRef("", bulletTemplate);
    SelfDestroyDatas reach;
    reach.selfDestroyTypes = SelfDestroyDatas::SelfDestroyType::SelfDestroyByReachTarget;
    reach.ReachTargetDistance = 1.0f;
    config->SelfDestroyConditions = {reach};
    NullOwner* const owner = GameObject::Create("Owner")->AddComponent<NullOwner>();
    const std::shared_ptr<Shooter> shooter = config->InitializeShooter();
    shooter->iShooterOwner = Ref<IShooterOwner>(owner);

    // No target kind: the controller's target position stays the origin.
    GameObject* const far = shooter->CreateBullet();
    ASSERT_NE(far, nullptr);
    const Ref<GameObject> farAlive(far);
    GameObject* const told = shooter->CreateBullet();
    const Ref<GameObject> toldAlive(told);
    // A few frames at distance 5 show that having no target does not end the bullet by itself.
    for (int i = 0; i < 3; ++i) world.Tick(0.02f);
    EXPECT_TRUE(farAlive);
    // The squares sum to 0.36 + 0.49 = 0.85, below 1, while the plain sum 1.3 is above it, so the
    // straight-line distance must be what is compared.
    far->transform().SetPosition(Vector3(0.6f, 0.7f, 0)); // 0.92 from the origin
    world.Tick(0.02f);
    EXPECT_FALSE(farAlive);

    // Told it arrived, it ends at once, wherever it is.
    told->GetComponent<IReachTarget>()->ReachTarget();
    EXPECT_TRUE(told->IsDestroyRequested());
    // Read before the next tick: removal is requested, but the object and its components exist
    // until the frame ends.
    const HitProbe* const probe = told->GetComponent<HitProbe>();
    EXPECT_EQ(probe->before, 0);
    EXPECT_EQ(probe->given, 0);
    world.Tick(0.02f);
    EXPECT_FALSE(toldAlive);
    // The template is released by hand, since the test made it with CreatePrototype.
    GameObject::DestroyPrototype(bulletTemplate);
}

// ---- hits -------------------------------------------------------------------

class BulletHitTest : public ::testing::Test {
protected:
    // The body can create characters because the member `world` is already built when it runs.
    BulletHitTest()
    {
        Random::InitState(kSeed);
        sparks = GameObject::CreatePrototype("Sparks");
        sparks->AddComponent<SparkMark>();
        blast = GameObject::CreatePrototype("Blast");
        blast->AddComponent<BlastMark>();
        // Enemy, other and bullet all stand at different points, so an effect's position tells
        // which of them it was placed at.
        enemy = MakeCharacter("Enemy", Vector3(9, 9, 0), Character::CharacterTeam::Enemy);
        other = MakeCharacter("Other", Vector3(-3, 1, 0), Character::CharacterTeam::Enemy);
    }
    // Runs before the members are destroyed, so the World still exists while the templates are
    // released.
    ~BulletHitTest() override
    {
        GameObject::DestroyPrototype(sparks);
        GameObject::DestroyPrototype(blast);
    }

    // A bullet with both effect templates set. `destroyOnHit` decides whether dealing damage also
    // removes it; no self-destroy condition is attached.
    Shot ArmedShot(bool destroyOnHit)
    {
        Shot shot = MakeShot(Vector3(1, 2, 0));
        shot.bullet->HitParticles = TemplateRef("", sparks);
        shot.bullet->property.ExpEffect = TemplateRef("", blast);
        shot.bullet->isEnemyCollisionDestroy = destroyOnHit;
        return shot;
    }

    World world;
    GameObject* sparks = nullptr;
    GameObject* blast = nullptr;
    Character* enemy = nullptr;
    Character* other = nullptr;
};

TEST_F(BulletHitTest, OneHitGivesEffectsRemovalAndTheHitEndInTheSameCall)
{
    Shot shot = ArmedShot(true);
    shot.object->AddComponent<SelfExpBulletByHit>();
    std::vector<std::string> order;
    // Joins the hub after MakeShot's counter and records whether removal was already requested
    // when the end is announced. That fixes the order: the bullet asks for removal first, then the
    // hit condition reports its end.
    shot.hub->OnSelfDestroy.AddListener(BulletEvent::Listener(
        [&order, &shot] { order.push_back(shot.object->IsDestroyRequested() ? "end after removal" : "end"); }));
    world.Tick(0.02f); // the condition joins the hit event on its first frame

    // Calls the hit handler directly. No tick follows before the checks, so effects, removal
    // request and end notice must all happen inside this call.
    shot.bullet->OnGiveDamage(*enemy);
    EXPECT_THAT(order, ElementsAre("end after removal"));
    const std::vector<SparkMark*> madeSparks = FindObjectsOfType<SparkMark>();
    ASSERT_EQ(madeSparks.size(), 1u);
    EXPECT_EQ(madeSparks[0]->transform().Position(), Vector3(9, 9, 0)); // at the character
    const std::vector<BlastMark*> madeBlasts = FindObjectsOfType<BlastMark>();
    ASSERT_EQ(madeBlasts.size(), 1u);
    EXPECT_EQ(madeBlasts[0]->transform().Position(), Vector3(1, 2, 0)); // at the bullet
    EXPECT_THAT(*shot.notices, ElementsAre(Vector3(1, 2, 0)));

    // A second target in the same frame: effects again, but the bullet ends once.
    shot.bullet->OnGiveDamage(*other);
    // The first hit's copies are still in the scene, so two hits give two of each.
    EXPECT_EQ(CountOf<SparkMark>(), 2);
    EXPECT_EQ(CountOf<BlastMark>(), 2);
    EXPECT_EQ(shot.Ends(), 1);
    EXPECT_EQ(shot.notices->size(), 1u);
    world.Tick(0.02f);
    EXPECT_FALSE(shot.alive);
}

TEST_F(BulletHitTest, ParticlesWithoutCharacterComeAtTheBulletAndMissingEffectsAreSkipped)
{
    Shot shot = ArmedShot(false);
    // Asks for the hit particles without a character, so the bullet's own position is the
    // fallback.
    shot.bullet->OnHitEffects(nullptr);
    const std::vector<SparkMark*> madeSparks = FindObjectsOfType<SparkMark>();
    ASSERT_EQ(madeSparks.size(), 1u);
    EXPECT_EQ(madeSparks[0]->transform().Position(), Vector3(1, 2, 0));

    // No templates are set here, so the hit must pass without effects and still raise its event.
    Shot plain = MakeShot();
    int hits = 0;
    plain.bullet->OnGiveDmgToTarget.AddListener(BulletEvent::Listener([&hits] { ++hits; }));
    plain.bullet->OnGiveDamage(*enemy);
    EXPECT_EQ(hits, 1);
    // Still the one spark from the first bullet; the plain one added none.
    EXPECT_EQ(CountOf<SparkMark>(), 1);
    EXPECT_EQ(CountOf<BlastMark>(), 0);
    // MakeShot leaves isEnemyCollisionDestroy alone, so by default a bullet survives the hit.
    EXPECT_FALSE(plain.object->IsDestroyRequested());
}

TEST_F(BulletHitTest, EndingOnContactOrAtTheWaveEndIsNoSelfDestruction)
{
    GameObject::Create("Events")->AddComponent<EventManager>();
    Shot onContact = ArmedShot(true);
    // A limit of 100 s cannot be reached in this test. It gives the hub a condition that must stay
    // silent while the bullet is removed in another way.
    onContact.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(100);
    // Its wave-end flag is left at the default, which therefore has to be on for FinishWave to
    // remove it.
    Shot atWaveEnd = MakeShot();
    atWaveEnd.object->AddComponent<SelfExpBulletByTime>()->SetRequiredData(100);
    world.Tick(0.02f);

    onContact.bullet->OnGiveDamage(*enemy);
    EventManager::TriggerEvent(EventNames::FinishWave);
    world.Tick(0.02f);
    EXPECT_FALSE(onContact.alive);
    EXPECT_FALSE(atWaveEnd.alive);
    for (const Shot* shot : {&onContact, &atWaveEnd}) {
        // The hub's event and the end notice belong to self-destruction, so removal by contact or
        // by the wave leaves both untouched.
        EXPECT_EQ(shot->Ends(), 0);
        EXPECT_TRUE(shot->notices->empty());
    }
}

// ---- the wave's end ---------------------------------------------------------

TEST(BulletWaveEndTest, FinishWaveRemovesOnlyTheEnabledBulletsFlaggedForIt)
{
    World world;
    GameObject::Create("Events")->AddComponent<EventManager>();
    // Flags of bullets 0..5; bullets 1 and 3 leave the list (out of order) and 1 comes back.
    const bool flagged[] = {true, true, false, true, true, false};
    // Growing this vector relocates the Shots; the hub listeners are unaffected because they hold
    // the shared counter and not the Shot.
    std::vector<Shot> shots;
    for (const bool f : flagged) {
        shots.push_back(MakeShot());
        shots.back().bullet->isWaveEndingDestory = f;
    }
    // Switching a bullet off takes it out of the listener list and switching it on puts it back.
    // Removing 1 and then 3 from the middle checks that the others keep their places.
    shots[1].bullet->SetEnabled(false);
    shots[3].bullet->SetEnabled(false);
    shots[1].bullet->SetEnabled(true);
    // A copy of a live bullet listens on its own.
    GameObject* const copy = Instantiate(*shots[0].object);
    const Ref<GameObject> copyAlive(copy);
    // Six bullets, less 1 and 3, plus 1 again, plus the copy: 6 - 2 + 1 + 1 = 6. No tick has run,
    // so joining the list does not wait for the first frame.
    EXPECT_EQ(BulletWaveListeners::Count(), 6u);

    EventManager::TriggerEvent(EventNames::EnterNextWave); // heard, and nothing happens
    world.Tick(0.02f);
    for (const Shot& shot : shots) EXPECT_TRUE(shot.alive);

    EventManager::TriggerEvent(EventNames::FinishWave);
    world.Tick(0.02f);
    // 0, 1 and 4 are flagged and enabled, so they go. 2 and 5 are not flagged, and 3 is flagged
    // but disabled, so it does not hear the event.
    const bool expectedAlive[] = {false, false, true, true, false, true};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(static_cast<bool>(shots[i].alive), expectedAlive[i]) << "bullet " << i;
    }
    EXPECT_FALSE(copyAlive);
    EXPECT_EQ(BulletWaveListeners::Count(), 2u); // 2 and 5; 3 is switched off
}

TEST(BulletWaveEndTest, ASceneWithoutEventManagerIsQuietAndAManagerLaterIsFound)
{
    // Declared before either World, so it also catches what is logged while a scene is torn down.
    LogCapture log;
    {
        World world;
        // Many bullets, because an error logged per failed lookup would then show up many times.
        for (int i = 0; i < 20; ++i) MakeShot();
        world.Tick(0.02f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The next scene has one: its first bullet finds it.
    World world;
    GameObject::Create("Events")->AddComponent<EventManager>();
    // The earlier scene found no manager. That result must not be remembered, or this bullet would
    // miss the event.
    Shot shot = MakeShot();
    EventManager::TriggerEvent(EventNames::FinishWave);
    world.Tick(0.02f);
    EXPECT_FALSE(shot.alive);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// ---- trails -----------------------------------------------------------------

TEST(BulletTrailsTest, TheTrailStaysWhereItsBulletEndedForFourSeconds)
{
    World world;
    GameObject* const bullet = GameObject::Create("Shot");
    GameObject* const trailObject = GameObject::Create("Trail");
    BulletTrails* const trail = trailObject->AddComponent<BulletTrails>();
    bullet->transform().SetPosition(Vector3(2, 0, 0));
    // Places the trail at the bullet at once, before any tick, as the next check shows.
    trail->Init(bullet->transform());
    EXPECT_EQ(trailObject->transform().Position(), Vector3(2, 0, 0));
    const Ref<GameObject> trailAlive(trailObject);

    // Frames of 0.5 s; the bullet moves one unit each frame and goes in the 3rd frame.
    for (int frame = 1; frame <= 3; ++frame) {
        bullet->transform().SetPosition(Vector3(2.0f + frame, 0, 0));
        // Destroy takes effect at the end of the frame, so the trail's late step in frame 3 still
        // sees the bullet, at x = 5, and copies that position.
        if (frame == 3) Destroy(bullet);
        world.Tick(0.5f);
        EXPECT_EQ(trailObject->transform().Position(), Vector3(2.0f + frame, 0, 0));
    }
    // Last seen alive in the late step of frame 3, at 1.5 s.
    EXPECT_EQ(trail->BulletExistTimeStamp, 1.5f);
    // Runs the clock from 1.5 s to 5.5 s. The last pass stands exactly 4 s after the stamp, and
    // the trail must still be there.
    while (Time::TimeSinceStart() < 5.5f) {
        world.Tick(0.5f);
        ASSERT_TRUE(trailAlive) << "gone at " << Time::TimeSinceStart();
    }
    EXPECT_EQ(trailObject->transform().Position(), Vector3(5, 0, 0));
    world.Tick(0.5f); // 6.0 s: more than 4 s after 1.5 s
    EXPECT_FALSE(trailAlive);
}

TEST(BulletTrailsTest, ATrailThatNeverSawItsBulletGoesOnceTheClockIsFourSecondsPastZero)
{
    // Made when the clock reads `madeAt`, its first late step comes after its bullet is gone.
    for (const float madeAt : {0.0f, 5.0f}) {
        SCOPED_TRACE(madeAt);
        // A new World starts the clock again from 0, so each round reaches `madeAt` by its own
        // ticks.
        World world;
        while (Time::TimeSinceStart() < madeAt) world.Tick(0.5f);
        GameObject* const bullet = GameObject::Create("Shot");
        BulletTrails* const trail = GameObject::Create("Trail")->AddComponent<BulletTrails>();
        trail->Init(bullet->transform());
        // Switched off, the trail gets no late step in the frame that removes the bullet, so it
        // never stamps a time at which the bullet was alive.
        trail->SetEnabled(false);
        Destroy(bullet);
        world.Tick(0.5f);
        trail->SetEnabled(true);
        const Ref<GameObject> trailAlive(&trail->gameObject());
        world.Tick(0.5f); // the trail's first late step
        // Two ticks after 5.0 s the clock reads 6.0. Measured from a stamp of 0 that is already
        // more than 4 s, so the first late step removes the trail.
        if (madeAt > 4.0f) {
            EXPECT_FALSE(trailAlive);
            continue;
        }
        // Init does not write the stamp, so it keeps its starting 0 and the trail's age is simply
        // the clock, here 1.0 s.
        EXPECT_EQ(trail->BulletExistTimeStamp, 0.0f);
        Time::SetTimeScale(0.0f);
        // 20 frames of 0.5 s are 10 s of unscaled time, more than enough to remove the trail if it
        // did not follow the game clock.
        for (int i = 0; i < 20; ++i) world.Tick(0.5f);
        EXPECT_TRUE(trailAlive); // no game time passes
        Time::SetTimeScale(1.0f);
        // Continues from 1.0 s up to exactly 4.0 s, where the trail still holds; the limit has to
        // be passed.
        while (Time::TimeSinceStart() < 4.0f) {
            world.Tick(0.5f);
            ASSERT_TRUE(trailAlive) << "gone at " << Time::TimeSinceStart();
        }
        world.Tick(0.5f); // 4.5 s
        EXPECT_FALSE(trailAlive);
    }
}

} // namespace
} // namespace game
