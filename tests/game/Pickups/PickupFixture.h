#pragma once

// A field for the pickup and loot tests: the game's real assets (pickup
// templates, the player, the UI root for labels), balance tables of the tests'
// own in a temporary data folder, the event manager, the level registry and a
// journal of the events the pickups raise. Frames are 0.02 s, one physics step
// each, with a fixed seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Pickups/PickableObjects.h"
#include "game/Save/SharedData.h"
#include "game/UI/UIFollower.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game::pickup_test {

inline constexpr float kFrame = 0.02f;
inline const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

class PickupWorld {
public:
    PickupWorld()
        : database(kAssets)
    {
        // The game's own tables, with the coin table replaced where a test says so.
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / "StreamingAssets")) {
            std::filesystem::copy_file(entry.path(), tables.Streaming() / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        database.MakeCurrent();
        world.AddSystem(std::make_unique<PhysicsSystem>());
        Random::InitState(20261227u);
        Time::SetTimeScale(1.0f);
        SharedData::Gold = 0;
        SharedData::Exp = 0.0f;
        SharedData::KeyCount = 0;
        GameObject::Create("Events")->AddComponent<EventManager>();
        for (const std::string_view name : {EventNames::FinishEquipWeapon, EventNames::PickWeapon, EventNames::ChangeWeapon}) {
            const std::string key(name);
            EventManager::StartListening(name, EventManager::Listener(std::function<void()>(
                                                   [this, key] { events.push_back(key); })));
        }
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level->CurrentWaveIndex = 1; // enemies read their health factor for the running wave
        if (const GameObject* const uiRoot = database.Load<GameObject>("templates/ui/UIRoot.json")) {
            if (UIManager* const ui = Instantiate(*uiRoot)->GetComponent<UIManager>()) ui->Init();
        }
    }

    ~PickupWorld() { Time::SetTimeScale(1.0f); }
    PickupWorld(const PickupWorld&) = delete;
    PickupWorld& operator=(const PickupWorld&) = delete;

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    TemplateRef Template(const std::string& path) { return TemplateRef(path, database.Load<GameObject>(path)); }

    // A character that touches triggers (a body and a solid collider), optionally the level's player.
    Character* MakeToucher(Vector3 position, Character::CharacterTeam team, bool current = false)
    {
        GameObject* const go = GameObject::Create(team == Character::CharacterTeam::Player ? "Player" : "Enemy");
        go->transform().SetPosition(position);
        Character* const character = go->AddComponent<Character>();
        character->Team = team;
        Rigidbody* const body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<SphereCollider>()->SetRadius(0.45f);
        if (current) level->CurrentPlayer = character;
        return character;
    }

    // A pickup of kind T lying at `position` with a trigger collider.
    template <class T>
    T* MakePickup(Vector3 position, const std::string& info = "")
    {
        GameObject* const go = GameObject::Create("Pickup");
        go->transform().SetPosition(position);
        T* const pickup = go->AddComponent<T>();
        pickup->Info = info;
        SphereCollider* const collider = go->AddComponent<SphereCollider>();
        collider->SetIsTrigger(true);
        collider->SetRadius(0.3f);
        return pickup;
    }

    // The follow labels on the canvas that follow `target`.
    static std::vector<UIFollower*> LabelsOn(const GameObject* target)
    {
        std::vector<UIFollower*> out;
        for (UIFollower* follower : FindObjectsOfType<UIFollower>())
            if (follower->Target.Get() == target && !follower->gameObject().IsDestroyRequested()) out.push_back(follower);
        return out;
    }

    bool Registered(const PickableObjects* pickup) const
    {
        for (const Ref<PickableObjects>& entry : level->pickableObjs)
            if (entry.Get() == pickup) return true;
        return false;
    }

    engine::testing::TempDataDir tables;
    AssetDatabase database;
    World world;
    LevelManager* level = nullptr;
    std::vector<std::string> events;
};

class PickupField : public ::testing::Test, public PickupWorld {};

} // namespace game::pickup_test
