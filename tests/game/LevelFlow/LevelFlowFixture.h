#pragma once

// A level scene as the level flow needs it: the event manager, the level
// registry and the level controller, waves made in code, an enemy template, and
// a journal of everything the flow raises (events, the analytics event, the
// stage-switch request), each noted with the frame it happened in. Frames are
// 0.05 s, so 0.2 s is 4 frames, WaveInterval (1 s) 20 and 2.5 s 50.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "game/Characters/Character.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClipExecutor.h"
#include "game/Managers/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/StoreSDK/StoreDB.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game::testing {

struct JournalEntry {
    int frame = 0;
    std::string what;
};
using Journal = std::vector<JournalEntry>;

// The analytics calls, into the journal.
class JournalSink final : public AnalyticsSink {
public:
    JournalSink(Journal& journal, const int& frame) : journal_(journal), frame_(frame) {}
    void SetUser(std::string_view userId) override { Note("user " + std::string(userId)); }
    void ClearUser() override { Note("user cleared"); }
    void SetName(std::string_view name) override { Note("name " + std::string(name)); }
    void TrackEvent(std::string_view eventName, std::string_view properties) override
    {
        Note(std::string(eventName) + " " + std::string(properties));
    }

private:
    void Note(std::string what) { journal_.push_back({frame_, std::move(what)}); }
    Journal& journal_;
    const int& frame_;
};

// A clip that brings in its whole queue on its first tick, at the origin.
class AllAtOnceClip : public WaveClip {
public:
    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;
};

class AllAtOnceExecutor : public WaveClipExecutor {
public:
    using WaveClipExecutor::WaveClipExecutor;
    void ActiveEnemy() override
    {
        while (!Enemies.empty()) Activate(GetTarget(), Vector3{});
    }
};

inline std::unique_ptr<WaveClipExecutor> AllAtOnceClip::CreateWaveClipExecutor() const
{
    return std::make_unique<AllAtOnceExecutor>(*this);
}

// Frees the code-made enemy template after the world that copied it.
struct PrototypeHolder {
    GameObject* prototype = nullptr;
    ~PrototypeHolder()
    {
        if (prototype != nullptr) GameObject::DestroyPrototype(prototype);
    }
};

class LevelFlowFixture {
public:
    static constexpr float kFrame = 0.05f;

    LevelFlowFixture()
    {
        database.MakeCurrent();
        enemyHolder.prototype = GameObject::CreatePrototype("Enemy");
        enemyHolder.prototype->AddComponent<Character>()->Team = Character::CharacterTeam::Enemy;
        enemy = TemplateRef("templates/Enemy.json", enemyHolder.prototype);
        // The player only needs to be a character here; its weapons are not part of the level flow.
        playerHolder.prototype = GameObject::CreatePrototype("Player");
        playerHolder.prototype->AddComponent<Character>()->Team = Character::CharacterTeam::Player;

        previousSink = StoreDB::SetSink(std::make_unique<JournalSink>(journal, frame));
        GameObject::Create("Events")->AddComponent<EventManager>();
        for (const std::string_view name : {EventNames::EnterNextWave, EventNames::FinishWave, EventNames::Win}) {
            Hear(name);
        }
        sceneTransition = CallBack<int>(std::function<void(int)>(
            [this](int index) { journal.push_back({frame, "SceneTransition " + std::to_string(index)}); }));
        EventCenter::AddListener<int>(EventNames::SceneTransition, sceneTransition);

        GameObject* const levelObject = GameObject::Create("Level");
        level = levelObject->AddComponent<LevelManager>();
        level->PlayerPrefab = TemplateRef("templates/Player.json", playerHolder.prototype);
        controller = levelObject->AddComponent<LevelController>();
        levelWaves = std::make_shared<LevelWaves>();
        levelWaves->name = "TestLevel";
        level->CurrentLvWave = AssetRef<LevelWaves>(std::shared_ptr<const LevelWaves>(levelWaves));
    }

    ~LevelFlowFixture()
    {
        // The typed event table outlives the world.
        EventCenter::RemoveListener<int>(EventNames::SceneTransition, sceneTransition);
        StoreDB::SetSink(std::move(previousSink));
    }

    LevelFlowFixture(const LevelFlowFixture&) = delete;
    LevelFlowFixture& operator=(const LevelFlowFixture&) = delete;

    // Appends a wave with the given clips to the level (both kept alive by the fixture).
    Wave& AddWave(std::vector<std::shared_ptr<const WaveClip>> clips = {}, bool elite = false,
                  bool gotoNextScene = false, int sceneIndex = 0)
    {
        auto wave = std::make_shared<Wave>();
        wave->name = "Wave" + std::to_string(levelWaves->waves.size() + 1);
        for (const auto& clip : clips) wave->WaveClips.emplace_back(clip);
        keptClips.insert(keptClips.end(), clips.begin(), clips.end());
        wave->IsElite = elite;
        wave->GotoNextScene = gotoNextScene;
        wave->SceneIndex = sceneIndex;
        levelWaves->waves.emplace_back(std::shared_ptr<const Wave>(wave));
        keptWaves.push_back(wave);
        return *wave;
    }

    // A clip of this fixture's enemy: `count` enemies, all brought in at the first
    // tick inside the window [start, end] (fractions of the 20-s wave clock).
    std::shared_ptr<const WaveClip> Clip(int count, float start, float end)
    {
        auto clip = std::make_shared<AllAtOnceClip>();
        clip->name = "Clip";
        clip->TargetEnemy = enemy;
        clip->SpawnTimes = 1;
        clip->GroupCount = 1;
        clip->CountPerGroup = count;
        clip->StartPercentage = start;
        clip->EndPercentage = end;
        clip->Interval = 100.0f;
        return clip;
    }

    void Hear(std::string_view name)
    {
        const std::string key(name);
        EventManager::StartListening(name, EventManager::Listener(std::function<void()>([this, key] {
                                         std::string what = key;
                                         if (key == EventNames::EnterNextWave)
                                             what += " " + std::to_string(level->CurrentWaveIndex);
                                         journal.push_back({frame, what});
                                     })));
    }

    void EnterLevel() { EventManager::TriggerEvent(EventNames::EnterLevel); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame;
            world.Tick(kFrame);
        }
    }
    // Ticks until `done` holds after a frame; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    bool RunUntilEntry(std::string_view what, int limit = 2000)
    {
        return RunUntil([this, what] { return !FramesOf(what).empty(); }, limit);
    }

    // Frames in which `what` was noted, in order.
    std::vector<int> FramesOf(std::string_view what) const
    {
        std::vector<int> out;
        for (const JournalEntry& e : journal)
            if (e.what == what) out.push_back(e.frame);
        return out;
    }
    // What was noted in `atFrame`, in order.
    std::vector<std::string> At(int atFrame) const
    {
        std::vector<std::string> out;
        for (const JournalEntry& e : journal)
            if (e.frame == atFrame) out.push_back(e.what);
        return out;
    }
    int Count(std::string_view what) const { return static_cast<int>(FramesOf(what).size()); }

    // The running wave has finished spawning and its enemies are gone.
    bool Cleared() const
    {
        return controller->enemySpawnController != nullptr && controller->enemySpawnController->FinishSpawn &&
               level->CurrentEnemies.empty();
    }

    AssetDatabase database{std::filesystem::path(GAME_SOURCE_DIR) / "tests/game/LevelFlow/data"};
    PrototypeHolder enemyHolder;
    PrototypeHolder playerHolder;
    World world;
    TemplateRef enemy;
    int frame = 0;
    Journal journal;
    std::unique_ptr<AnalyticsSink> previousSink;
    CallBack<int> sceneTransition;
    LevelManager* level = nullptr;
    LevelController* controller = nullptr;
    std::shared_ptr<LevelWaves> levelWaves;
    std::vector<std::shared_ptr<Wave>> keptWaves;
    std::vector<std::shared_ptr<const WaveClip>> keptClips;
};

} // namespace game::testing
