// The receiving side of a hit: the intake sequence and its order, the shield,
// life steal, the floor on damage taken, the health setter, death and its
// hooks, the wave scaling of enemy health, the maximum-health chain, the hit
// flash and the player's health bar.

#include "tests/game/Characters/HealthFixture.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game::health_test {
namespace {

using Team = Character::CharacterTeam;

// Modifiers and listeners that note when they run.
struct Notes {
    // Must point at a trace before a handler that logs is called, since the handlers use it
    // unchecked. The tests fill this field and the next by position, as in {&trace, enemy}, so
    // their order matters.
    Trace* trace = nullptr;
    const CharacterHealth* watched = nullptr;
    bool shield = true;
    int defence = 0;
    int healthAtOnHit = 0;
    std::size_t numbersAtOnHit = 0;
    // Keeps a refusal made earlier in the chain: it can turn a pass into a block, but never a
    // block into a pass.
    bool Shield(bool pass)
    {
        trace->Add("shield");
        return pass && shield;
    }
    // Logs the value before subtracting, so a hit of 9 against defence 2 notes "defence:9" and
    // returns 7. The result may go negative, as 4 against 10 gives -6, which leaves the floor at
    // zero to the health code.
    int Defence(int value)
    {
        trace->Add("defence:" + std::to_string(value));
        return value - defence;
    }
    // Copies health and the count of damage numbers at the moment of the notice, because after the
    // hit both have moved on and the order could no longer be told.
    void OnHit()
    {
        trace->Add("onhit");
        healthAtOnHit = watched->CurrentHealth;
        numbersAtOnHit = FindObjectsOfType<UIDamage>().size();
    }
    void Healed() { trace->Add("heal"); }
    void Changed() { trace->Add("hp"); }
};

// One hit with every step observable. 9 less defence 2 is 7, so the enemy falls from 50 to 43, and
// life steal gives trunc(3.5) = 3, taking the player from 50 to 53. The buff is logged before
// defence, and the heal before the enemy's own health change.
TEST_F(HealthTest, AHitRunsShieldBuffDefenceLifeStealNoticeNumberHealthThenFlash)
{
    PlayerHp* const player = MakePlayer();
    // Half health leaves room under the maximum of 100. At full health the clamp would hide the
    // heal.
    player->CurrentHealth = 50;
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    ASSERT_EQ(enemy->CurrentHealth, 50);

    Notes notes{&trace, enemy};
    notes.defence = 2;
    // The delegates are bound to the address of notes, so it has to stay in place for as long as a
    // hit can call them.
    enemy->ShieldProcessor.AddProcessor(Delegate<bool(bool)>(&notes, &Notes::Shield));
    enemy->DmgValueProcessor.AddProcessor(Delegate<int(int)>(&notes, &Notes::Defence));
    enemy->OnHit.AddListener(Delegate<void()>(&notes, &Notes::OnHit));
    enemy->HpChangeAction.AddListener(Delegate<void()>(&notes, &Notes::Changed));
    player->HpChangeAction.AddListener(Delegate<void()>(&notes, &Notes::Healed));

    // The probe's effect holds a raw pointer to this asset and reads it on each tick, so this
    // shared pointer must outlive the frames run at the end of the test.
    auto buff = std::make_shared<ProbeBuff>();
    buff->name = "burn";
    buff->BuffTime = 1.0f;
    buff->trace = &trace;
    DMG* const dmg = MakeCarrier(9, Team::Enemy, 0.5f);
    dmg->buff = AssetRef<BuffObj>(std::shared_ptr<const BuffObj>(buff));

    LogCapture log;
    dmg->TryDmgTarget(enemy->gameObject());

    const std::vector<std::string> expected = {"shield", "buff:burn", "defence:9", "heal", "onhit", "hp"};
    EXPECT_EQ(trace.steps, expected);
    EXPECT_EQ(notes.healthAtOnHit, 50) << "the hit notice comes before health falls";
    EXPECT_EQ(notes.numbersAtOnHit, 0u) << "and before the number";
    EXPECT_EQ(enemy->CurrentHealth, 43);
    EXPECT_EQ(player->CurrentHealth, 53) << "trunc(0.5 x 7)";
    EXPECT_EQ(Numbers(), std::vector<float>{7.0f});
    EXPECT_EQ(Flash(*enemy), 1.0f);
    EXPECT_FALSE(enemy->currentDmg) << "the hit is over";
    ASSERT_EQ(enemy->characterBuff->_buffEffects.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Six frames of 0.02 s make 0.12 s.
    Tick(6); // past FlickerTime
    EXPECT_EQ(Flash(*enemy), 0.0f);
}

// The carrier has a buff and a full life steal rate, and the player is below maximum, so a step
// that ran in spite of the shield would show in the trace, in a health value or in the effect
// list.
TEST_F(HealthTest, AShieldThatAbsorbsLeavesEverythingAsItWas)
{
    PlayerHp* const player = MakePlayer();
    player->CurrentHealth = 50;
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    Notes notes{&trace, enemy};
    notes.shield = false;
    enemy->ShieldProcessor.AddProcessor(Delegate<bool(bool)>(&notes, &Notes::Shield));
    enemy->OnHit.AddListener(Delegate<void()>(&notes, &Notes::OnHit));
    enemy->HpChangeAction.AddListener(Delegate<void()>(&notes, &Notes::Changed));
    player->HpChangeAction.AddListener(Delegate<void()>(&notes, &Notes::Healed));
    auto buff = std::make_shared<ProbeBuff>();
    buff->trace = &trace;
    DMG* const dmg = MakeCarrier(9, Team::Enemy, 1.0f);
    dmg->buff = AssetRef<BuffObj>(std::shared_ptr<const BuffObj>(buff));

    dmg->TryDmgTarget(enemy->gameObject());

    EXPECT_EQ(trace.steps, std::vector<std::string>{"shield"});
    EXPECT_EQ(enemy->CurrentHealth, 50);
    EXPECT_EQ(player->CurrentHealth, 50);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(Flash(*enemy), 0.0f);
    EXPECT_TRUE(enemy->characterBuff->_buffEffects.empty());
    EXPECT_FALSE(enemy->currentDmg) << "an absorbed hit leaves nothing stored";
    EXPECT_EQ(dmg->DmgedCharacter.Count(), 1) << "the carrier still records the target";
}

// The heal is the rate times the damage left after defence, cut toward zero: 7 x 0.25 = 1.75 heals
// 1, (10 - 4) x 0.5 heals 3, and 7 x -0.25 = -1.75 costs the player 1. Damage floored at zero
// heals nothing, even at rate 1.
TEST_F(HealthTest, LifeStealHealsThePlayerByTheTruncatedShareOfTheDamageTaken)
{
    struct Case {
        const char* name;
        int damage;
        float rate;
        int defence;
        bool burnTick; // taken outside a hit
        int healed;
    };
    const Case cases[] = {
        {"7 at 0.25", 7, 0.25f, 0, false, 1},
        {"rate 0", 7, 0.0f, 0, false, 0},
        {"below one point", 3, 0.3f, 0, false, 0},
        {"of the value after defence", 10, 0.5f, 4, false, 3},
        {"a negative rate truncates toward zero", 7, -0.25f, 0, false, -1},
        {"defence above damage heals nothing", 4, 1.0f, 10, false, 0},
        {"a burn tick has no rate", 7, 0.5f, 0, true, 0},
    };
    PlayerHp* const player = MakePlayer();
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    Notes notes{&trace, enemy};
    // Added once for all rows. The processor reads notes.defence when it is called, so changing
    // the field is enough, while adding it again in the loop would put a second subtraction in the
    // chain.
    enemy->DmgValueProcessor.AddProcessor(Delegate<int(int)>(&notes, &Notes::Defence));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one player and one enemy, so both go back to 50 to keep a row's result
        // apart from the one before.
        player->CurrentHealth = 50;
        enemy->CurrentHealth = 50;
        notes.defence = c.defence;
        if (c.burnTick) {
            // Enters below the carrier, so there is no life steal rate to apply even though the
            // row lists 0.5.
            enemy->OnReceiveDmgValue(c.damage);
        } else {
            MakeCarrier(c.damage, Team::Enemy, c.rate)->TryDmgTarget(enemy->gameObject());
        }
        EXPECT_EQ(player->CurrentHealth, 50 + c.healed);
    }
}

TEST_F(HealthTest, LifeStealAlsoHealsThePlayerHurtingItselfAndNeedsALivePlayer)
{
    PlayerHp* const player = MakePlayer();
    player->CurrentHealth = 50;
    MakeCarrier(10, Team::Player, 0.5f)->TryDmgTarget(player->gameObject());
    EXPECT_EQ(player->CurrentHealth, 45) << "healed 5 of the 10, then lost 10";

    EnemyHealth* const enemy = MakeEnemy(kOgre);
    // Destroy takes effect at the end of a frame, so a tick has to pass before the registry
    // reports that there is no player.
    Destroy(&player->gameObject());
    Tick();
    ASSERT_FALSE(level->PlayerExist());
    LogCapture log;
    MakeCarrier(10, Team::Enemy, 0.5f)->TryDmgTarget(enemy->gameObject());
    EXPECT_EQ(enemy->CurrentHealth, 40) << "the step is skipped without a player";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// 4 less 10 is -6, which counts as 0 damage. The hit still goes through, so the notice, a number
// showing 0 and the flash all appear.
TEST_F(HealthTest, DefenceAboveTheDamageTakesNothingButStillShowsTheNumber)
{
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    Notes notes{&trace, enemy};
    notes.defence = 10;
    enemy->DmgValueProcessor.AddProcessor(Delegate<int(int)>(&notes, &Notes::Defence));
    enemy->OnHit.AddListener(Delegate<void()>(&notes, &Notes::OnHit));
    // Below the maximum of 50 on purpose: if -6 were subtracted as it stands, health would rise to
    // 26, which a full bar would hide.
    enemy->CurrentHealth = 20;

    MakeCarrier(4)->TryDmgTarget(enemy->gameObject());

    EXPECT_EQ(enemy->CurrentHealth, 20) << "defence never heals";
    EXPECT_EQ(Numbers(), std::vector<float>{0.0f});
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"defence:4", "onhit"}));
    EXPECT_EQ(Flash(*enemy), 1.0f);
}

// Follows one player through a chain of setter calls, each starting from the value the last one
// left. The notice count is cumulative: none for 100, one after 40, two after the first 250 and
// three after the second.
TEST_F(HealthTest, HealthSetterClampsToTheMaximumAndOnlyNotifiesOnAChange)
{
    PlayerHp* const player = MakePlayer();
    ASSERT_EQ(player->MaxHealth, 100);
    Notes notes{&trace, player};
    player->HpChangeAction.AddListener(Delegate<void()>(&notes, &Notes::Changed));
    const GameObject* const bar = player->CurrentHpBar.Get();
    ASSERT_NE(bar, nullptr);

    player->health(100);
    EXPECT_TRUE(trace.steps.empty()) << "the same value raises nothing";

    player->health(40);
    EXPECT_EQ(trace.steps.size(), 1u);
    EXPECT_FLOAT_EQ(bar->transform().LocalScale().x, 0.4f);

    player->health(250);
    EXPECT_EQ(player->CurrentHealth, 100);
    // The request of 250 differs from the current 100 before clamping, so a notice goes out
    // although the stored value stays at 100.
    player->health(250);
    EXPECT_EQ(trace.steps.size(), 3u) << "above the maximum at the maximum still notifies";
    EXPECT_FLOAT_EQ(bar->transform().LocalScale().x, 1.0f);

    player->health(-30);
    EXPECT_EQ(player->CurrentHealth, -30) << "no lower bound";
    EXPECT_FLOAT_EQ(player->HealthPercentage(), -0.3f);
    EXPECT_FLOAT_EQ(bar->transform().LocalScale().x, 0.0f) << "the bar clamps the fraction";

    // Adds to the negative value as it stands, -30 + 50 = 20, rather than starting from zero.
    player->AddHealth(50);
    EXPECT_EQ(player->CurrentHealth, 20);
}

// The chain runs on the base of 100 each time, not on the last result. With +20 the maximum is 120
// and health goes from 90 to 110. With -30 the maximum is 70, which is 50 less than 120, so health
// drops from 110 to 60.
TEST_F(HealthTest, ResetMaxHpMovesCurrentHealthByTheSameAmountWithoutClampOrNotice)
{
    PlayerHp* const player = MakePlayer();
    player->CurrentHealth = 90;
    Notes notes{&trace, player};
    player->HpChangeAction.AddListener(Delegate<void()>(&notes, &Notes::Changed));
    struct Bonus {
        int amount = 20;
        int Add(int value) { return value + amount; }
    } bonus;
    player->MaxHpProcessor.AddProcessor(Delegate<int(int)>(&bonus, &Bonus::Add));

    EXPECT_EQ(player->MaxHealth, 100) << "the chain is not applied at start";
    player->ResetMaxHp();
    EXPECT_EQ(player->MaxHealth, 120);
    EXPECT_EQ(player->CurrentHealth, 110);
    bonus.amount = -30;
    player->ResetMaxHp();
    EXPECT_EQ(player->MaxHealth, 70);
    EXPECT_EQ(player->CurrentHealth, 60);
    EXPECT_TRUE(trace.steps.empty());
}

// Ties go to the even neighbour: 15 x 1.1 = 16.5 gives 16 and 50 x 1.25 = 62.5 gives 62, where
// rounding half up would give 17 and 63. The 7.5 that becomes 8 rules out plain truncation.
TEST_F(HealthTest, EnemyHealthIsTheTableValueScaledByTheWaveRoundedHalfToEven)
{
    struct Case {
        int id;
        int wave;
        int expected;
    };
    const Case cases[] = {
        {kGrunt, 1, 15}, {kGrunt, 2, 16}, // 16.5
        {kOgre, 3, 62},                   // 62.5
        {kImp, 4, 8},                     // 7.5
        {kOgre, 4, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " wave " + std::to_string(c.wave));
        // Has to come before MakeEnemy, which runs the frame in which the enemy reads its table
        // value and the wave factor.
        level->CurrentWaveIndex = c.wave;
        EnemyHealth* const enemy = MakeEnemy(c.id);
        EXPECT_EQ(enemy->MaxHealth, c.expected);
        EXPECT_EQ(enemy->CurrentHealth, c.expected);
    }
}

TEST_F(HealthTest, APooledEnemyTakesTheWaveFactorWhenItIsFirstActivated)
{
    GameObject* const prototype = GameObject::CreatePrototype("Grunt");
    Character* const character = prototype->AddComponent<Character>();
    character->ID = kGrunt;
    character->Team = Team::Enemy;
    prototype->AddComponent<EnemyHealth>();

    level->CurrentWaveIndex = 1;
    GameObject* const pooled = level->InstantiateEnemy(*prototype);
    // These frames pass in wave 1 while the enemy is still inactive. Had its health been worked
    // out here it would be 15, not the 16 expected after activation in wave 2.
    Tick(3);
    level->CurrentWaveIndex = 2;
    pooled->SetActive(true);
    Tick();
    EXPECT_EQ(pooled->GetComponent<EnemyHealth>()->CurrentHealth, 16);
    GameObject::DestroyPrototype(prototype);
}

// A grunt has 15, so the first hit leaves -5 and the second -25. The object lives until the end of
// the frame, so the second hit still lands, but the hooks must not run again.
TEST_F(HealthTest, TwoLethalHitsInOneFrameRunTheDeathOnce)
{
    EnemyHealth* const enemy = MakeEnemy(kGrunt);
    GameObject& go = enemy->gameObject();
    DeathProbe* const first = go.AddComponent<DeathProbe>();
    first->label = "first";
    first->trace = &trace;
    // Puts an unrelated component between the two probes, so the hooks have to be found past it
    // and still run in the order they were added.
    go.AddComponent<MeshRenderer>();
    DeathProbe* const second = go.AddComponent<DeathProbe>();
    second->label = "second";
    second->trace = &trace;
    LevelManager* const registry = level;
    ASSERT_EQ(registry->CurrentEnemies.size(), 1u);

    MakeCarrier(20)->TryDmgTarget(go);
    EXPECT_TRUE(enemy->IsDied);
    EXPECT_TRUE(registry->CurrentEnemies.empty()) << "the registry drops it at death, before the purge";
    MakeCarrier(20)->TryDmgTarget(go);

    EXPECT_EQ(trace.steps, (std::vector<std::string>{"death:first", "death:second"}));
    EXPECT_EQ(Numbers(), (std::vector<float>{20.0f, 20.0f})) << "the later hit still runs its number";
    EXPECT_EQ(enemy->CurrentHealth, -25);
    EXPECT_NE(GameObject::Find("Enemy"), nullptr) << "removed at the end of the frame";
    // The enemy is gone after this tick, so the last check looks it up by name instead of using
    // the pointer.
    Tick();
    EXPECT_EQ(GameObject::Find("Enemy"), nullptr);
}

// Health, damage and heals stop at the int's limits instead of wrapping (a wrapped
// health would bring the dead back, or kill at a heal).
TEST_F(HealthTest, HugeHitsAndHealsSaturateInsteadOfOverflowing)
{
    EnemyHealth* const enemy = MakeEnemy(kGrunt);
    MakeCarrier(INT_MAX)->TryDmgTarget(enemy->gameObject());
    // The first hit leaves 15 - INT_MAX, which still fits in an int. This one would go far below
    // INT_MIN, so health has to stop there.
    MakeCarrier(INT_MAX)->TryDmgTarget(enemy->gameObject());
    EXPECT_EQ(enemy->CurrentHealth, INT_MIN) << "two huge hits in one frame";
    EXPECT_TRUE(enemy->IsDied);

    PlayerHp* const player = MakePlayer();
    // With the usual maximum of 100 the clamp would cut the heal long before it came near the int
    // limit.
    player->MaxHealth = INT_MAX;
    player->CurrentHealth = INT_MAX - 5;
    EnemyHealth* const other = MakeEnemy(kOgre);
    // Written straight to the field, because the setter would clamp it to the ogre's maximum.
    other->CurrentHealth = INT_MAX;
    MakeCarrier(INT_MAX, Team::Enemy, 0.5f)->TryDmgTarget(other->gameObject());
    EXPECT_EQ(player->CurrentHealth, INT_MAX) << "the life steal of a huge hit";
    player->AddHealth(INT_MAX);
    EXPECT_EQ(player->CurrentHealth, INT_MAX);
    player->CurrentHealth = INT_MIN + 1;
    player->SubHealth(10);
    EXPECT_EQ(player->CurrentHealth, INT_MIN);
}

TEST_F(HealthTest, ThePlayersDeathRaisesOnLoseOnce)
{
    // The event manager has to exist and be initialised before the listener is registered on it.
    GameObject::Create("Events")->AddComponent<EventManager>()->Init();
    struct Listener {
        int losses = 0;
        void Lose() { ++losses; }
    } listener;
    EventManager::StartListening(EventNames::OnLose, Delegate<void()>(&listener, &Listener::Lose));
    PlayerHp* const player = MakePlayer();

    MakeCarrier(150, Team::Player)->TryDmgTarget(player->gameObject());
    // The first hit already took the player from 100 to -50. This one lands in the same frame on a
    // dead player and must not raise the event again.
    MakeCarrier(150, Team::Player)->TryDmgTarget(player->gameObject());
    EXPECT_EQ(listener.losses, 1);
    Tick();
    EXPECT_FALSE(level->PlayerExist());
}

// A new hit restarts the flash time. By the end of the second round 0.12 s have passed since the
// first hit, longer than the 0.1 s flash, so a timer left running from that hit would have cleared
// it. After the last hit the flash ends once 0.06 + 0.06 s have passed.
TEST_F(HealthTest, RepeatedHitsKeepTheFlashOnUntilFlickerTimeAfterTheLast)
{
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    enemy->FlickerTime = 0.1f;
    for (int i = 0; i < 4; ++i) {
        MakeCarrier(1)->TryDmgTarget(enemy->gameObject());
        Tick(3); // 0.06 s, less than the flash
        EXPECT_EQ(Flash(*enemy), 1.0f) << "hit " << i;
    }
    Tick(3);
    EXPECT_EQ(Flash(*enemy), 0.0f);
}

TEST_F(HealthTest, BuffHostTicksEachEffectAndSkipsTheOneAfterAnEffectThatEnds)
{
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    CharacterBuff* const host = enemy->characterBuff.Get();
    ASSERT_NE(host, nullptr);
    // Keeps the assets alive while the host's effects point at them, and lets the end of the test
    // add the same asset again.
    std::vector<std::shared_ptr<ProbeBuff>> assets;
    for (const char* name : {"short", "long"}) {
        auto asset = std::make_shared<ProbeBuff>();
        asset->name = name;
        asset->trace = &trace;
        // The short buff is added first so that its removal shifts the long one down a place in
        // the list, which is what causes the skipped tick.
        asset->BuffTime = std::string(name) == "short" ? 0.03f : 1.0f;
        assets.push_back(asset);
        host->AddBuff(*asset);
    }
    // Drops the "buff:" steps logged by the two AddBuff calls, leaving just the ticks to compare.
    trace.steps.clear();
    Tick(); // short: 0.01 left
    Tick(); // short ends; long moves into its place and waits this frame
    Tick();
    const std::vector<std::string> expected = {"tick:short", "tick:long", "tick:short", "buffend:short", "tick:long"};
    EXPECT_EQ(trace.steps, expected);
    EXPECT_EQ(host->_buffEffects.size(), 1u);

    // The same non-stackable asset again restarts it; a stackable one adds what was left.
    host->AddBuff(*assets[1]);
    ASSERT_EQ(host->_buffEffects.size(), 1u);
    EXPECT_FLOAT_EQ(host->_buffEffects[0]->RemainingTime, 1.0f);
    // The long effect has a full 1.0 s after the restart, so stacking another 1.0 s gives 2.0 and
    // raises the count to 2.
    assets[1]->Stackable = true;
    host->AddBuff(*assets[1]);
    EXPECT_FLOAT_EQ(host->_buffEffects[0]->RemainingTime, 2.0f);
    EXPECT_EQ(host->_buffEffects[0]->EffectCount, 2);
}

TEST_F(HealthTest, NoticeSubscribersEndWithTheirOwner)
{
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    struct Counter {
        int calls = 0;
        void Count() { ++calls; }
    } counter;
    GameObject* const owner = GameObject::Create("Subscriber");
    // The owner argument ties the subscription to that object's life. The counter itself stays
    // alive throughout, so a call that stops coming shows that the listener was dropped.
    enemy->OnHit.AddListener(Delegate<void()>(&counter, &Counter::Count), owner);
    MakeCarrier(1)->TryDmgTarget(enemy->gameObject());
    EXPECT_EQ(counter.calls, 1);
    Destroy(owner);
    Tick();
    MakeCarrier(1)->TryDmgTarget(enemy->gameObject());
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(enemy->OnHit.Empty());
}

} // namespace
} // namespace game::health_test
