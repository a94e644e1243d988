#pragma once

// A level as the clip tests need it: the level registry, the spawn points, a
// driver that ticks a spawn controller each frame the way the level controller
// does, and an enemy template made in code. Frames are 0.25 s (exact in binary,
// so the wave clock lands exactly on window ends) unless a test says otherwise.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "game/Characters/Character.h"
#include "game/EnemySpawn/LevelSpawnPoints.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/Managers/EnemySpawnController.h"
#include "game/Managers/LevelManager.h"

namespace game::testing {

class WaveDriver : public Behaviour {
    ENGINE_COMPONENT(WaveDriver)
public:
    EnemySpawnController controller;

protected:
    void Update() override { controller.Update(); }
};

// Frees the code-made enemy template after the world that copied it.
struct PrototypeHolder {
    GameObject* prototype = nullptr;
    ~PrototypeHolder()
    {
        if (prototype != nullptr) GameObject::DestroyPrototype(prototype);
    }
};

class SpawnFixture {
public:
    static constexpr float kFrame = 0.25f;

    SpawnFixture()
    {
        database.MakeCurrent();
        enemyHolder.prototype = GameObject::CreatePrototype("Enemy_Bat");
        enemyHolder.prototype->AddComponent<Character>()->Team = Character::CharacterTeam::Enemy;
        enemy = TemplateRef("templates/Enemy_Bat.json", enemyHolder.prototype);

        GameObject* levelObject = GameObject::Create("Level");
        level = levelObject->AddComponent<LevelManager>();
        spawnPoints = levelObject->AddComponent<LevelSpawnPoints>();
        driver = levelObject->AddComponent<WaveDriver>();
        // A wide rectangle unless a test narrows it.
        spawnPoints->MinX = -100.0f;
        spawnPoints->MaxX = 100.0f;
        spawnPoints->MinY = -100.0f;
        spawnPoints->MaxY = 100.0f;
    }

    EnemySpawnController& Controller() { return driver->controller; }

    // A clip of kind T with this fixture's enemy and the given amount.
    template <class T>
    std::shared_ptr<T> MakeClip(const std::string& name, int spawnTimes, int groupCount, int countPerGroup)
    {
        auto clip = std::make_shared<T>();
        clip->name = name;
        clip->TargetEnemy = enemy;
        clip->SpawnTimes = spawnTimes;
        clip->GroupCount = groupCount;
        clip->CountPerGroup = countPerGroup;
        return clip;
    }
    // A wave of those clips (kept alive by the fixture).
    const Wave& MakeWave(std::vector<std::shared_ptr<const WaveClip>> clips)
    {
        auto wave = std::make_shared<Wave>();
        wave->name = "TestWave";
        for (const auto& clip : clips) wave->WaveClips.emplace_back(clip);
        for (const auto& clip : clips) keptClips.push_back(clip);
        waves.push_back(wave);
        return *wave;
    }
    // Starts the wave between frames, as the wave loop does in its routine step.
    void StartWave(const Wave& wave) { Controller().Spawn(wave); }
    void Frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) world.Tick(dt);
    }
    float Elapsed() const { return Time::TimeSinceStart() - driver->controller.TimeAfterWaveStart; }

    Character* SetPlayer(Vector3 position)
    {
        GameObject* go = GameObject::Create("Player");
        go->transform().SetPosition(position);
        Character* player = go->AddComponent<Character>();
        level->CurrentPlayer = player;
        return player;
    }

    // Objects made from the enemy template, active or not, in making order.
    std::vector<GameObject*> ActiveEnemies() const
    {
        std::vector<GameObject*> out;
        for (const Ref<Character>& c : level->CurrentEnemies)
            if (c) out.push_back(&c->gameObject());
        return out;
    }

    AssetDatabase database{std::filesystem::path(GAME_SOURCE_DIR) / "tests/game/EnemySpawn/data"};
    PrototypeHolder enemyHolder;
    World world;
    TemplateRef enemy;
    LevelManager* level = nullptr;
    LevelSpawnPoints* spawnPoints = nullptr;
    WaveDriver* driver = nullptr;
    std::vector<std::shared_ptr<const WaveClip>> keptClips;
    std::vector<std::shared_ptr<Wave>> waves;
};

} // namespace game::testing
