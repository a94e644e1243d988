// Burning and freezing hits: the burn's schedule (first burn on the first tick
// after the hit, then every DmgInterval rounded up to whole frames, a last one
// on the tick that ends it), a new application restarting or adding to the
// time, the particle copy that follows the character while the effect runs;
// the freeze stopping the mover and the animation until the last of several
// overlapping freezes ends; and the shipped buff assets loading from a DMG's
// "buff" field.

#include "tests/game/Characters/HealthFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/Buffs/FireBuff.h"
#include "game/Buffs/FireBuffEffect.h"
#include "game/Buffs/FreezeBuff.h"
#include "game/Buffs/FreezeBuffEffect.h"
#include "game/Characters/CharacterMover.h"

namespace game::health_test {
namespace {

constexpr float kFrame30 = 1.0f / 30.0f;

class StatusEffectTest : public HealthTest {
protected:
    StatusEffectTest()
    {
        particles = GameObject::CreatePrototype("Effect");
        particles->AddComponent<ParticleSystem>()->SetStopAction(ParticleStopAction::None);
    }
    ~StatusEffectTest() override { GameObject::DestroyPrototype(particles); }

    void Tick30(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame30);
    }

    std::shared_ptr<FireBuff> Fire(float time, float interval, int damage, bool stackable = false)
    {
        auto fire = std::make_shared<FireBuff>();
        fire->BuffTime = time;
        fire->DmgInterval = interval;
        fire->DmgEachBurn = damage;
        fire->Stackable = stackable;
        fire->FireParticles = TemplateRef("", particles);
        return fire;
    }

    std::shared_ptr<FreezeBuff> Freeze(float time)
    {
        auto freeze = std::make_shared<FreezeBuff>();
        freeze->BuffTime = time;
        freeze->FreezeParticles = TemplateRef("", particles);
        return freeze;
    }

    // An enemy that walks: a body, a mover and an animated model below it.
    EnemyHealth* Walker()
    {
        EnemyHealth* const enemy = MakeEnemy(kOgre, /*start=*/false);
        GameObject& go = enemy->gameObject();
        go.AddComponent<Rigidbody>()->SetUseGravity(false);
        go.AddComponent<CharacterMover>()->Speed = 3.0f;
        GameObject* const model = GameObject::Create("Model");
        model->transform().SetParent(&go.transform());
        model->AddComponent<Animator>();
        Tick();
        return enemy;
    }

    static CharacterBuff& Host(EnemyHealth* enemy) { return *enemy->characterBuff.Get(); }

    // The particle copies riding on the character.
    static int EffectsOn(const CharacterHealth* character)
    {
        int count = 0;
        for (const Transform* child : character->transform().Children())
            if (child->gameObject().GetComponent<ParticleSystem>() != nullptr && !child->gameObject().IsDestroyRequested())
                ++count;
        return count;
    }

    GameObject* particles = nullptr;
};

// 1.2 s at 3 every 0.5 s, 30 frames a second: three burns, the first on the
// first tick after the hit, the next ones on the first tick at which the
// interval has run down; the particle copy goes with the 1.2 s. In single
// precision fifteen thirtieths fall short of 0.5 by 2e-8, so the burns come 16
// frames apart.
TEST_F(StatusEffectTest, ABurnTicksEveryDmgIntervalAndEndsAtBuffTime)
{
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    const auto fire = Fire(1.2f, 0.5f, 3);
    Host(enemy).AddBuff(*fire);
    EXPECT_EQ(enemy->CurrentHealth, 50) << "no burn inside the hit";
    EXPECT_EQ(EffectsOn(enemy), 1);

    std::vector<int> burnFrames;
    int endFrame = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = enemy->CurrentHealth;
        Tick30();
        if (enemy->CurrentHealth != before) {
            EXPECT_EQ(before - enemy->CurrentHealth, 3);
            burnFrames.push_back(frame);
        }
        if (endFrame < 0 && Host(enemy)._buffEffects.empty()) endFrame = frame;
    }
    EXPECT_EQ(burnFrames, (std::vector<int>{1, 17, 33}));
    EXPECT_EQ(endFrame, 36) << "1.2 s of thirtieths, rounded up to the frame that uses them up";
    EXPECT_EQ(EffectsOn(enemy), 0);
    EXPECT_EQ(Numbers(), (std::vector<float>{3.0f, 3.0f, 3.0f}));
}

// Burns go the way of any damage value: defence lessens them and a burn can kill.
TEST_F(StatusEffectTest, BurnsGoThroughTheDamageChainAndCanKill)
{
    EnemyHealth* const enemy = MakeEnemy(kImp); // 5 health
    enemy->DmgValueProcessor.AddProcessor(Delegate<int(int)>::FromFunction(+[](int v) { return v - 1; }));
    const Ref<GameObject> go(&enemy->gameObject());
    const auto fire = Fire(10.0f, 0.1f, 3);
    Host(enemy).AddBuff(*fire);
    for (int i = 0; i < 30 && go; ++i) Tick30();
    EXPECT_FALSE(go) << "burnt down";
    EXPECT_EQ(Numbers(), (std::vector<float>{2.0f, 2.0f, 2.0f}));
}

TEST_F(StatusEffectTest, ANewApplicationRestartsTheBurnOrAddsWhatWasLeft)
{
    struct Case {
        const char* name;
        bool stackable;
        float remaining;
    };
    const Case cases[] = {{"restarts", false, 2.0f}, {"adds the half second left", true, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyHealth* const enemy = MakeEnemy(kOgre);
        enemy->MaxHealth = enemy->CurrentHealth = 1000;
        const auto fire = Fire(2.0f, 0.4f, 1, c.stackable);
        Host(enemy).AddBuff(*fire);
        Tick30(45); // 1.5 s in
        const std::shared_ptr<BuffEffect> first = Host(enemy)._buffEffects.at(0);
        const int health = enemy->CurrentHealth;
        Host(enemy).AddBuff(*fire);
        ASSERT_EQ(Host(enemy)._buffEffects.size(), 1u);
        const std::shared_ptr<BuffEffect> second = Host(enemy)._buffEffects[0];
        EXPECT_NE(second, first);
        EXPECT_NEAR(second->RemainingTime, c.remaining, 1e-4f);
        EXPECT_EQ(second->EffectCount, c.stackable ? 2 : 1);
        EXPECT_EQ(EffectsOn(enemy), 1) << "the old copy goes, the new one comes";
        Tick30();
        EXPECT_EQ(enemy->CurrentHealth, health - 1) << "the new instance burns on its own first tick";

        int frames = 1;
        while (!Host(enemy)._buffEffects.empty() && frames < 200) {
            Tick30();
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame30, c.remaining, kFrame30 * 1.01f);
        Destroy(&enemy->gameObject());
        Tick();
    }
}

TEST_F(StatusEffectTest, AFreezeStopsTheMoverAndTheAnimationUntilItEnds)
{
    EnemyHealth* const enemy = Walker();
    CharacterMover* const mover = enemy->GetComponent<CharacterMover>();
    Rigidbody* const body = enemy->GetComponent<Rigidbody>();
    Animator* const animator = enemy->GetComponentInChildren<Animator>();
    mover->Move({1, 0}, 1);
    ASSERT_EQ(body->Velocity().x, 3.0f);

    const auto freeze = Freeze(0.5f);
    Host(enemy).AddBuff(*freeze);
    EXPECT_FALSE(mover->Movable);
    EXPECT_EQ(body->Velocity(), Vector3::Zero()) << "a frozen character does not glide on";
    EXPECT_EQ(animator->Speed(), 0.0f);
    EXPECT_EQ(EffectsOn(enemy), 1);
    const Vector3 at = enemy->transform().Position();
    for (int i = 0; i < 10; ++i) {
        mover->Move({1, 0}, 1);
        Tick30();
    }
    EXPECT_EQ(enemy->transform().Position(), at);

    Tick30(6); // past 0.5 s
    EXPECT_TRUE(Host(enemy)._buffEffects.empty());
    EXPECT_TRUE(mover->Movable);
    EXPECT_EQ(animator->Speed(), 1.0f);
    EXPECT_EQ(EffectsOn(enemy), 0);
    mover->Move({1, 0}, 1);
    EXPECT_EQ(body->Velocity().x, 3.0f);
}

// Two freeze assets overlap: the character thaws only when the later one ends.
// The same asset again hands over to the new instance without a thawed moment.
TEST_F(StatusEffectTest, OverlappingFreezesEndWithTheLast)
{
    EnemyHealth* const enemy = Walker();
    CharacterMover* const mover = enemy->GetComponent<CharacterMover>();
    Animator* const animator = enemy->GetComponentInChildren<Animator>();
    const auto shortFreeze = Freeze(1.0f);
    const auto longFreeze = Freeze(1.5f);
    Host(enemy).AddBuff(*shortFreeze);
    Tick30(15);
    Host(enemy).AddBuff(*longFreeze);
    bool thawedEarly = false;
    int thawFrame = -1;
    for (int frame = 16; frame <= 90 && thawFrame < 0; ++frame) {
        Tick30();
        if (mover->Movable || animator->Speed() != 0.0f) {
            thawFrame = frame;
            thawedEarly = frame * kFrame30 < 0.5f + 1.5f - 1e-4f;
        }
    }
    EXPECT_FALSE(thawedEarly) << "thawed at frame " << thawFrame;
    // 2 s after the first freeze, give or take the rounding of thirtieths and the
    // one frame the host's walk skips when the first freeze ends before it.
    EXPECT_GE(thawFrame, 60);
    EXPECT_LE(thawFrame, 62);
    EXPECT_TRUE(mover->Movable);
    EXPECT_EQ(animator->Speed(), 1.0f);
    EXPECT_EQ(mover->FreezeCount(), 0);

    Host(enemy).AddBuff(*shortFreeze);
    Tick30(20);
    Host(enemy).AddBuff(*shortFreeze);
    EXPECT_FALSE(mover->Movable);
    EXPECT_EQ(animator->Speed(), 0.0f);
    EXPECT_EQ(mover->FreezeCount(), 1);
    EXPECT_EQ(EffectsOn(enemy), 1);
}

TEST_F(StatusEffectTest, BurnAndFreezeRunSideBySide)
{
    EnemyHealth* const enemy = Walker();
    const auto fire = Fire(0.5f, 0.2f, 1);
    const auto freeze = Freeze(1.0f);
    Host(enemy).AddBuff(*fire);
    Host(enemy).AddBuff(*freeze);
    EXPECT_EQ(EffectsOn(enemy), 2);
    Tick30(20);
    ASSERT_EQ(Host(enemy)._buffEffects.size(), 1u);
    EXPECT_NE(dynamic_cast<FreezeBuffEffect*>(Host(enemy)._buffEffects[0].get()), nullptr);
    EXPECT_EQ(enemy->CurrentHealth, 47);
    EXPECT_FALSE(enemy->GetComponent<CharacterMover>()->Movable);
}

// A character without mover, animation or particles still takes the effect.
TEST_F(StatusEffectTest, AFreezeOnACharacterWithoutMoverOrAnimatorSkipsThoseSteps)
{
    EnemyHealth* const enemy = MakeEnemy(kOgre);
    auto freeze = Freeze(0.1f);
    freeze->FreezeParticles = {};
    LogCapture log;
    Host(enemy).AddBuff(*freeze);
    Tick30(5);
    EXPECT_TRUE(Host(enemy)._buffEffects.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The shipped assets: the enemies' shard burns, the chain weapon's spark freezes.
TEST_F(StatusEffectTest, TheShippedBulletsCarryTheirBuffs)
{
    struct Case {
        const char* bullet;
        bool burns;
    };
    const Case cases[] = {{"templates/enemies/bullets/shard.json", true}, {"templates/player/bullets/frost.json", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullet);
        const GameObject* const bullet = database.Load<GameObject>(c.bullet);
        ASSERT_NE(bullet, nullptr) << database.Errors().size();
        const DMG* const dmg = bullet->GetComponent<DMG>();
        ASSERT_NE(dmg, nullptr);
        const BuffObj* const buff = dmg->buff.Get();
        ASSERT_NE(buff, nullptr);
        if (c.burns) {
            const auto* const fire = dynamic_cast<const FireBuff*>(buff);
            ASSERT_NE(fire, nullptr);
            EXPECT_GT(fire->DmgEachBurn, 0);
            EXPECT_NE(fire->FireParticles.Get(), nullptr);
        } else {
            const auto* const freeze = dynamic_cast<const FreezeBuff*>(buff);
            ASSERT_NE(freeze, nullptr);
            EXPECT_NE(freeze->FreezeParticles.Get(), nullptr);
        }
        EXPECT_GT(buff->BuffTime, 0.0f);
    }
}

} // namespace
} // namespace game::health_test
