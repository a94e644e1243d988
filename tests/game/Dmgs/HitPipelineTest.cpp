// The damage carrier: which contacts become hits (age, team, per-target
// cool-down, in that order), the order of the hooks on both sides, the record
// and the feedback, the per-frame release of one due target, contacts through
// the physics step, and the explosion's damage window.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Dmgs/Exp.h"
#include "game/Dmgs/IBeforeSendDmg.h"
#include "game/Dmgs/IDamagable.h"
#include "game/Dmgs/IDamageGiver.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

using Team = Character::CharacterTeam;
// With this step, frame counts turn into seconds: Tick(5) is 0.1 s and Tick(100) is 2 s.
constexpr float kFrame = 0.02f;

// Points at the running fixture's trace, so that probes can write to it without holding a
// reference. It is null outside a fixture's lifetime, and Note then drops the step.
std::vector<std::string>* g_trace = nullptr;
void Note(std::string step)
{
    if (g_trace != nullptr) g_trace->push_back(std::move(step));
}

// The text before ">" is the probe's own label and the text after it is the target's object name,
// so one trace entry shows both sides of the hook.
class BeforeProbe final : public Behaviour, public IBeforeSendDmg {
    ENGINE_COMPONENT(BeforeProbe)
public:
    std::string label;
    void OnBeforeSendDmg(Character& character) override { Note("before:" + label + ">" + character.gameObject().name); }
};

class GiverProbe final : public Behaviour, public IDamageGiver {
    ENGINE_COMPONENT(GiverProbe)
public:
    std::string label;
    void OnGiveDamage(Character& character) override { Note("give:" + label + ">" + character.gameObject().name); }
};

// A receiver that notes each hit, whether the carrier had already recorded
// the target then, and the game time.
class ReceiverProbe final : public Behaviour, public IDamagable {
    ENGINE_COMPONENT(ReceiverProbe)
public:
    std::string label;
    int value = 100;
    std::vector<float> times;
    int health() const override { return value; }
    void health(int v) override { value = v; }
    void OnReceiveDmgObj(DMG& dmg) override
    {
        // Asks the carrier's record during the call itself. A missing " recorded" suffix in the
        // trace therefore proves that the target is recorded after its receivers have run.
        const bool recorded = dmg.DmgedCharacter.Contains(Ref<Character>(GetComponent<Character>()));
        Note("recv:" + label + (recorded ? " recorded" : ""));
        times.push_back(Time::TimeSinceStart());
        value -= dmg.DmgValue;
    }
};

// Counts the copies of the feedback's particle template.
class FeedbackMark final : public Behaviour {
    ENGINE_COMPONENT(FeedbackMark)
public:
    // Static, so it outlives a test and collects from copies the test has no pointer to. The
    // fixture clears it before building the template.
    static inline std::vector<Vector3> made;
    void Awake() override { made.push_back(transform().Position()); }
};

// The world is built before the constructor body creates objects in it. The trace is declared
// after the world and so dies first, which is why the destructor nulls g_trace: nothing torn down
// with the world may write to a dead vector.
class HitPipeline : public ::testing::Test {
protected:
    HitPipeline()
    {
        g_trace = &trace;
        FeedbackMark::made.clear();
        sparks = GameObject::CreatePrototype("Sparks");
        sparks->AddComponent<FeedbackMark>();
        carrier = GameObject::Create("Bullet")->AddComponent<DMG>();
        carrier->TargetTeam = Team::Enemy;
        carrier->DmgValue = 3;
        carrier->dmgFeedback.Particles = TemplateRef("", sparks);
    }
    ~HitPipeline() override
    {
        g_trace = nullptr;
        GameObject::DestroyPrototype(sparks);
    }

    // The label equals the object name, so a hit on "A" reads "recv:A". Passing false for receiver
    // leaves a Character that can be targeted but has nothing to take the damage.
    Character* MakeTarget(const std::string& name, Team team = Team::Enemy, bool receiver = true, Vector3 at = {})
    {
        GameObject* const go = GameObject::Create(name);
        go->transform().SetPosition(at);
        Character* const character = go->AddComponent<Character>();
        character->Team = team;
        if (receiver) go->AddComponent<ReceiverProbe>()->label = name;
        return character;
    }
    void Tick(int frames = 1)
    {
        // Steps frame by frame instead of taking one long step, because the carrier releases at
        // most one due target per frame.
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    World world;
    std::vector<std::string> trace;
    GameObject* sparks = nullptr;
    DMG* carrier = nullptr;
};

// Every refusal must leave no trace, no feedback and no change in the record. Time stands still
// after the first Tick, so the age measured there holds for all the cases.
TEST_F(HitPipeline, RefusedContactsChangeNothing)
{
    Tick(); // the carrier's first frame fixes its start
    const float age = Time::TimeSinceStart() - carrier->StartTime;
    ASSERT_EQ(carrier->StartTime, Time::TimeSinceStart());

    struct Case {
        const char* name;
        float duration;
        Team team;
        bool character;
        bool alreadyHit;
    };
    // An infinite duration keeps the age check from being what refuses the other three cases.
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils one condition of an otherwise valid hit. In the first, age and duration are
    // both 0, so equality is already too old. In the second, a Player target meets a carrier that
    // targets Enemy.
    const Case cases[] = {
        {"age equal to the duration", age, Team::Enemy, true, false},
        {"same team as the carrier's target team", inf, Team::Player, true, false},
        {"no character", inf, Team::Enemy, false, false},
        {"target still in cool-down", inf, Team::Enemy, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        carrier->DmgDuration = c.duration;
        carrier->DmgedCharacter.Clear();
        GameObject* const target = GameObject::Create("Target");
        if (c.character) target->AddComponent<Character>()->Team = c.team;
        // Added even when there is no Character, so that an empty trace means the contact was
        // refused and not that nobody was listening.
        target->AddComponent<ReceiverProbe>();
        // No frame runs before the attempt, so this entry cannot be released first. The record
        // count must stay at 1 here and at 0 in the other cases.
        if (c.alreadyHit) carrier->DmgedCharacter.Add(Ref<Character>(target->GetComponent<Character>()), 0.0f);
        const int recordsBefore = carrier->DmgedCharacter.Count();
        trace.clear();
        FeedbackMark::made.clear();
        bool succeeded = false;

        carrier->TryDmgTarget(*target, [&] { succeeded = true; });

        EXPECT_FALSE(succeeded);
        EXPECT_TRUE(trace.empty());
        EXPECT_TRUE(FeedbackMark::made.empty());
        EXPECT_EQ(carrier->DmgedCharacter.Count(), recordsBefore);
        EXPECT_FALSE(carrier->ValidateDmgable(*target));
        Destroy(target);
    }
    // The next float above the age is the smallest duration that can pass, which pins the check as
    // age < duration.
    carrier->DmgDuration = std::nextafter(age, inf);
    EXPECT_TRUE(carrier->ValidateDmgDuration()) << "an age just below the duration passes";
}

// Givers and before-hooks are added alternately (A, B, C, D) so that the expected order B, D, A, C
// can come only from grouping by kind. Within a kind, the order of adding holds.
TEST_F(HitPipeline, AHitRunsBeforeHooksThenGiversThenEveryReceiverThenRecordsAndPlaysFeedback)
{
    GameObject& bullet = carrier->gameObject();
    bullet.AddComponent<GiverProbe>()->label = "A";
    bullet.AddComponent<BeforeProbe>()->label = "B";
    bullet.AddComponent<GiverProbe>()->label = "C";
    bullet.AddComponent<BeforeProbe>()->label = "D";
    Character* const target = MakeTarget("R1", Team::Enemy, true, {2, 3, 0});
    target->gameObject().AddComponent<ReceiverProbe>()->label = "R2";
    Tick();

    carrier->TryDmgTarget(target->gameObject(), [] { Note("success"); });

    const std::vector<std::string> expected = {"success", "before:B>R1", "before:D>R1", "give:A>R1", "give:C>R1",
                                               "recv:R1", "recv:R2"};
    EXPECT_EQ(trace, expected) << "the target is recorded after its receivers";
    EXPECT_TRUE(carrier->DmgedCharacter.Contains(Ref<Character>(target)));
    // Find gives an index into Slots(). No frame has passed since the hit, so the stored time must
    // equal the current game time exactly.
    const int slot = carrier->DmgedCharacter.Find(Ref<Character>(target));
    EXPECT_EQ(carrier->DmgedCharacter.Slots()[static_cast<std::size_t>(slot)].time, Time::TimeSinceStart());
    ASSERT_EQ(FeedbackMark::made.size(), 1u);
    EXPECT_EQ(FeedbackMark::made[0], Vector3(2, 3, 0)) << "played at the target";
    // One hit of 3 from 100. GetComponent returns the first probe, R1.
    EXPECT_EQ(target->GetComponent<ReceiverProbe>()->value, 97);

    trace.clear();
    carrier->TryDmgTarget(target->gameObject());
    EXPECT_TRUE(trace.empty()) << "with the default interval a target is hit once";

    // DmgCharacter skips the checks and the feedback.
    carrier->DmgCharacter(*target);
    // Two before-hooks, two givers and two receivers make six; there is no "success" entry. The
    // count is compared instead of the text because the target is already recorded, so the
    // receivers now add " recorded".
    EXPECT_EQ(trace.size(), 6u);
    EXPECT_EQ(FeedbackMark::made.size(), 1u);
}

// Without a receiver nothing enters the record, so no cool-down starts and the second attempt
// passes like the first, with givers and feedback running again.
TEST_F(HitPipeline, ATargetWithoutReceiverGetsTheReactionsEveryTimeAndIsNeverRecorded)
{
    carrier->gameObject().AddComponent<GiverProbe>()->label = "A";
    Character* const crate = MakeTarget("Crate", Team::Enemy, false);
    carrier->TryDmgTarget(crate->gameObject());
    carrier->TryDmgTarget(crate->gameObject());
    EXPECT_EQ(trace, (std::vector<std::string>{"give:A>Crate", "give:A>Crate"}));
    EXPECT_EQ(carrier->DmgedCharacter.Count(), 0);
    EXPECT_EQ(FeedbackMark::made.size(), 2u);
}

TEST_F(HitPipeline, EachFrameReleasesOneDueTargetTheLastInSlotOrder)
{
    // Lies between five frames (0.10 s) and six (0.12 s), so rounding in the summed time cannot
    // change the frame in which a target falls due.
    carrier->DmgInterval = 0.11f;
    Character* const a = MakeTarget("A");
    Character* const b = MakeTarget("B");
    Character* const c = MakeTarget("C");
    Tick();
    // All three are hit in the same frame and fall due together, so the staggered release below
    // comes from the limit of one per frame.
    for (Character* t : {a, b, c}) carrier->TryDmgTarget(t->gameObject());
    ASSERT_EQ(carrier->DmgedCharacter.Count(), 3);

    // Shows the slots as text, with "-" for a free one, so both the contents and the positions are
    // checked.
    auto recorded = [&] {
        std::string names;
        for (const auto& slot : carrier->DmgedCharacter.Slots())
            names += slot.used ? slot.character->gameObject().name : std::string("-");
        return names;
    };
    Tick(5); // 0.1 s: not yet due
    EXPECT_EQ(recorded(), "ABC");
    Tick();
    EXPECT_EQ(recorded(), "AB-");
    Tick();
    EXPECT_EQ(recorded(), "A--");

    // A new target takes the slot freed last; walks still go in slot order.
    Character* const d = MakeTarget("D");
    carrier->TryDmgTarget(d->gameObject());
    // C's slot was freed first and B's after it, so D goes into B's place in the middle.
    EXPECT_EQ(recorded(), "AD-");
    Tick();
    EXPECT_EQ(recorded(), "-D-") << "A was due, D is not";

    // Released targets can be hit again; a destroyed target is released like any other.
    trace.clear();
    // C was released earlier, so it is accepted again although the carrier is the same.
    carrier->TryDmgTarget(c->gameObject());
    EXPECT_EQ(trace, std::vector<std::string>{"recv:C"});
    Destroy(&d->gameObject());
    Destroy(&c->gameObject());
    // D and C fall due about a frame apart, after some 0.12 s each, so 0.2 s is enough to release
    // both even at one per frame.
    Tick(10);
    EXPECT_EQ(recorded(), "---");
}

TEST_F(HitPipeline, ReleaseIsStrictlyAfterTheInterval)
{
    Character* const a = MakeTarget("A");
    Tick();
    const float now = Time::TimeSinceStart();
    carrier->DmgedCharacter.Add(Ref<Character>(a), now - 0.25f);
    // Repeats the subtraction with the same rounding instead of writing 0.25f, so that the
    // interval equals the recorded age to the last bit.
    carrier->DmgInterval = now - (now - 0.25f);
    carrier->FlushDmgedCharacter();
    EXPECT_EQ(carrier->DmgedCharacter.Count(), 1) << "an age equal to the interval is not due";
    // One float step shorter makes the same age strictly greater than the interval. The flush is
    // called by hand, so the clock does not move between the two checks.
    carrier->DmgInterval = std::nextafter(carrier->DmgInterval, 0.0f);
    carrier->FlushDmgedCharacter();
    EXPECT_EQ(carrier->DmgedCharacter.Count(), 0);
}

// Here hits come from overlaps found by the physics step instead of direct calls to TryDmgTarget.
// The carrier is a kinematic trigger that the tests move through its transform, and the targets
// have plain sphere colliders.
class HitContacts : public HitPipeline {
protected:
    HitContacts()
    {
        world.AddSystem(std::make_unique<PhysicsSystem>());
        GameObject& bullet = carrier->gameObject();
        bullet.AddComponent<SphereCollider>()->SetIsTrigger(true);
        bullet.AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    Character* MakeSolidTarget(const std::string& name, Vector3 at)
    {
        Character* const target = MakeTarget(name, Team::Enemy, true, at);
        target->gameObject().AddComponent<SphereCollider>();
        return target;
    }
};

// The target overlaps the carrier throughout, so the interval alone spaces the hits.
TEST_F(HitContacts, AStandingTargetIsHitAgainEachTimeItIsReleased)
{
    carrier->DmgInterval = 0.5f;
    Character* const target = MakeSolidTarget("Target", {0.2f, 0, 0});
    Tick(100); // two seconds
    const std::vector<float>& times = target->GetComponent<ReceiverProbe>()->times;
    // Stops the test here if there are too few hits, since the loop below would pass without
    // comparing anything. With gaps of at most about 0.54 s, two seconds hold at least three.
    ASSERT_GE(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        EXPECT_GT(gap, 0.5f) << "hit " << i;
        // Allows one frame for the release to come strictly after the interval and one more for
        // the next contact to land; 1e-4 absorbs float error in the times.
        EXPECT_LE(gap, 0.5f + 2 * kFrame + 1e-4f) << "hit " << i;
    }
}

TEST_F(HitContacts, PassingThroughTwoTargetsHitsEachOnceEvenOnTheWayBack)
{
    Character* const first = MakeSolidTarget("First", {3, 0, 0});
    Character* const second = MakeSolidTarget("Second", {6, 0, 0});
    Transform& bullet = carrier->transform();
    // Ninety steps of 0.1 carry the bullet to x = 9, beyond both targets, and the second loop
    // crosses them again. Small steps keep it from jumping over a collider between frames.
    for (int i = 0; i <= 90; ++i) {
        bullet.SetPosition({i * 0.1f, 0, 0});
        Tick();
    }
    for (int i = 90; i >= 0; --i) {
        bullet.SetPosition({i * 0.1f, 0, 0});
        Tick();
    }
    EXPECT_EQ(first->GetComponent<ReceiverProbe>()->times.size(), 1u);
    EXPECT_EQ(second->GetComponent<ReceiverProbe>()->times.size(), 1u);
}

TEST_F(HitContacts, AnExplosionHurtsOnlyWithinItsWindow)
{
    // The object is held by its own reference because the DMG component is removed during the
    // test, after which carrier must not be used.
    GameObject& blast = carrier->gameObject();
    Exp* const exp = blast.AddComponent<Exp>();
    exp->ExpTime = 0.2f;
    Character* const early = MakeSolidTarget("Early", {0.3f, 0, 0});
    // Starts far outside the blast and is moved in at 0.1 s, halfway through the 0.2 s window.
    // Late is moved in at 0.3 s, when the window has closed.
    Character* const inWindow = MakeSolidTarget("InWindow", {20, 0, 0});
    Character* const late = MakeSolidTarget("Late", {-20, 0, 0});
    Tick(5); // 0.1 s
    inWindow->transform().SetPosition({0, 0.3f, 0});
    Tick(10); // 0.3 s
    late->transform().SetPosition({0, -0.3f, 0});
    Tick(10);
    EXPECT_EQ(early->GetComponent<ReceiverProbe>()->times.size(), 1u);
    EXPECT_EQ(inWindow->GetComponent<ReceiverProbe>()->times.size(), 1u);
    EXPECT_TRUE(late->GetComponent<ReceiverProbe>()->times.empty());
    EXPECT_EQ(blast.GetComponent<DMG>(), nullptr) << "the carrier is removed";
    EXPECT_NE(GameObject::Find("Bullet"), nullptr) << "the object stays";
}

TEST(HitCarrierData, TemplatesReadTheSettingsAndRefuseBadIntervals)
{
    engine::testing::TempDataDir folder;
    const std::filesystem::path root = folder.Assets();
    engine::testing::TempDataDir::Write(root / "spike.json", R"({ "name": "Spike", "components": [
        { "type": "DMG", "TargetTeam": "Player", "DmgValue": 4, "DmgInterval": 0.5, "DmgDuration": 2,
          "HasKnockback": false, "KnockBackTime": 0.3, "KnockBackForce": 2, "HitRecoverRate": 0.1 },
        { "type": "Exp", "ExpTime": 0.4 } ] })");
    // One refused setting per file: a zero interval, a negative duration and a zero knockback
    // time. Each is spliced into an otherwise minimal DMG template.
    const char* const bad[] = {R"("DmgInterval": 0)", R"("DmgDuration": -1)", R"("KnockBackTime": 0)"};
    for (int i = 0; i < 3; ++i) {
        engine::testing::TempDataDir::Write(root / ("bad" + std::to_string(i) + ".json"),
            std::string(R"({ "name": "Bad", "components": [ { "type": "DMG", )") + bad[i] + " } ] }");
    }
    AssetDatabase database(root);

    const GameObject* const good = database.Load<GameObject>("spike.json");
    ASSERT_NE(good, nullptr);
    const DMG* const dmg = good->GetComponent<DMG>();
    ASSERT_NE(dmg, nullptr);
    EXPECT_EQ(dmg->TargetTeam, Team::Player);
    EXPECT_EQ(dmg->DmgValue, 4);
    EXPECT_FLOAT_EQ(dmg->DmgInterval, 0.5f);
    EXPECT_FLOAT_EQ(dmg->DmgDuration, 2.0f);
    EXPECT_FALSE(dmg->HasKnockback);
    EXPECT_FLOAT_EQ(dmg->KnockBackTime, 0.3f);
    EXPECT_FLOAT_EQ(dmg->KnockBackForce, 2.0f);
    EXPECT_FLOAT_EQ(dmg->HitRecoverRate, 0.1f);
    // The template does not mention buff, so this checks the value it has when left out.
    EXPECT_FALSE(dmg->buff);
    EXPECT_FLOAT_EQ(good->GetComponent<Exp>()->ExpTime, 0.4f);
    // Read before any of the bad templates is requested, so their failures cannot affect it.
    EXPECT_FALSE(database.HasErrors());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(bad[i]);
        // A new capture per pass, so a message about an earlier file cannot satisfy the check for
        // this one.
        LogCapture log;
        const std::string file = "bad" + std::to_string(i) + ".json";
        EXPECT_EQ(database.Load<GameObject>(file), nullptr);
        EXPECT_TRUE(log.Contains(file));
    }
}

} // namespace
} // namespace game
