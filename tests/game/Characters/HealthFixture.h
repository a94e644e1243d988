#pragma once

// Fighters for the health tests: small balance tables of their own, the game's
// UI root (so damage numbers and health bars are really made), a level
// registry, and helpers for enemies, the player and damage carriers. Driven at
// a fixed frame time.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "game/Buffs/BuffEffect.h"
#include "game/Buffs/BuffObj.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterBuff.h"
#include "game/Characters/CharacterDeath.h"
#include "game/Characters/EnemyHealth.h"
#include "game/Characters/PlayerHp.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/DamageNumber.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIManager.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game::health_test {

inline constexpr float kFrame = 0.02f;
inline const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// Table rows: ID 1 the hero (100), 2 a grunt (15), 3 an ogre (50), 4 an imp (5).
inline constexpr const char* kMaxHealthCsv = "ID,Name,MaxHealth\n1,Hero,100\n2,Grunt,15\n3,Ogre,50\n4,Imp,5\n";
inline constexpr const char* kEnemyLevelCsv = "Wave,HealthFactor\n1,1\n2,1.1\n3,1.25\n4,1.5\n";
enum : int { kHero = 1, kGrunt = 2, kOgre = 3, kImp = 4 };

// Everything the tests watch happen, in order.
struct Trace {
    std::vector<std::string> steps;
    void Add(std::string step) { steps.push_back(std::move(step)); }
};

// A death hook that notes its call.
class DeathProbe final : public Behaviour, public CharacterDeath {
    ENGINE_COMPONENT(DeathProbe)
public:
    std::string label;
    Trace* trace = nullptr;
    void OnDeath() override
    {
        if (trace != nullptr) trace->Add("death:" + label);
    }
};

// A status effect that notes its steps.
class ProbeBuff final : public BuffObj {
public:
    Trace* trace = nullptr;
    std::shared_ptr<BuffEffect> CreateBuff() const override;
};

class ProbeBuffEffect final : public BuffEffect {
public:
    explicit ProbeBuffEffect(const ProbeBuff* asset) : BuffEffect(asset), probe(asset) {}
    const ProbeBuff* probe = nullptr;
    int ticks = 0;
    void CreateBuffEffect() override
    {
        if (probe->trace != nullptr) probe->trace->Add("buff:" + probe->name);
    }
    void EndBuffEffect() override
    {
        if (probe->trace != nullptr) probe->trace->Add("buffend:" + probe->name);
    }
    void Tick(float t) override
    {
        ++ticks;
        if (probe->trace != nullptr) probe->trace->Add("tick:" + probe->name);
        BuffEffect::Tick(t);
    }
};

inline std::shared_ptr<BuffEffect> ProbeBuff::CreateBuff() const { return std::make_shared<ProbeBuffEffect>(this); }

class HealthTest : public ::testing::Test {
protected:
    HealthTest()
        : database(kAssets)
    {
        engine::testing::TempDataDir::Write(tables.Streaming() / "CharacterMaxHealth.csv", kMaxHealthCsv);
        engine::testing::TempDataDir::Write(tables.Streaming() / "EnemyLevel.csv", kEnemyLevelCsv);
        database.MakeCurrent();
        Random::InitState(20240611u);
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level->CurrentWaveIndex = 1;
        const GameObject* const uiRoot = database.Load<GameObject>("templates/ui/UIRoot.json");
        if (uiRoot != nullptr) {
            if (UIManager* ui = Instantiate(*uiRoot)->GetComponent<UIManager>()) ui->Init();
        }
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    // An enemy with a renderer to flash; started (its table health read) when `start`.
    EnemyHealth* MakeEnemy(int id, bool start = true, const std::string& name = "Enemy")
    {
        GameObject* const go = GameObject::Create(name);
        Character* const character = go->AddComponent<Character>();
        character->ID = id;
        character->Team = Character::CharacterTeam::Enemy;
        go->AddComponent<MeshRenderer>();
        go->AddComponent<CharacterBuff>();
        EnemyHealth* const health = go->AddComponent<EnemyHealth>();
        level->RegisterEnemy(character);
        if (start) Tick();
        return health;
    }

    // The current player, with a health bar whose fill is the bar object's x scale.
    PlayerHp* MakePlayer(bool start = true)
    {
        if (barTemplate == nullptr) {
            barTemplate = GameObject::CreatePrototype("HpBar");
            barTemplate->AddComponent<BarController>()->percentageTrans = barTemplate;
        }
        GameObject* const go = GameObject::Create("Player");
        go->transform().SetPosition({0.0f, -6.0f, 0.0f});
        Character_Player* const character = go->AddComponent<Character_Player>();
        character->ID = kHero;
        character->Team = Character::CharacterTeam::Player;
        go->AddComponent<MeshRenderer>();
        PlayerHp* const health = go->AddComponent<PlayerHp>();
        health->HpPrefab = TemplateRef("", barTemplate);
        level->CurrentPlayer = character;
        if (start) Tick();
        return health;
    }

    // A carrier aimed at `team`; it has not had a first frame, so its age never refuses.
    DMG* MakeCarrier(int damage, Character::CharacterTeam team = Character::CharacterTeam::Enemy, float lifeSteal = 0.0f)
    {
        DMG* const dmg = GameObject::Create("Carrier")->AddComponent<DMG>();
        dmg->TargetTeam = team;
        dmg->DmgValue = damage;
        dmg->HitRecoverRate = lifeSteal;
        return dmg;
    }

    // The damage numbers on screen, oldest first, as their amounts.
    std::vector<float> Numbers() const
    {
        std::vector<float> amounts;
        for (const UIDamage* number : FindObjectsOfType<UIDamage>()) amounts.push_back(number->Damage);
        return amounts;
    }

    static float Flash(const CharacterHealth& health)
    {
        const Renderer* const renderer = health.GetComponentInChildren<Renderer>();
        return renderer != nullptr ? renderer->material().GetFloat(Material::kOnHit) : -1.0f;
    }

    ~HealthTest() override
    {
        if (barTemplate != nullptr) GameObject::DestroyPrototype(barTemplate);
    }

    engine::testing::TempDataDir tables;
    AssetDatabase database;
    World world;
    LevelManager* level = nullptr;
    GameObject* barTemplate = nullptr;
    Trace trace;
};

} // namespace game::health_test
