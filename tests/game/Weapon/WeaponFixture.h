#pragma once

// A level as the weapon tests need it: the event bus, the level registry, a
// player whose PlayerWeapon owns the weapons' shooters, weapon assets made in
// code around a one-bullet pattern, and enemies to register. Frames are
// 0.25 s, exact in binary, so the game clock lands exactly on cool-downs.
// Each bullet fired carries a DMG whose value shows the damage chains.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletSpawners/IdleSpawner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Utils/EventManager.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game::weapon_test {

inline constexpr float kFrame = 0.25f;
inline constexpr int kTemplateDamage = 10;

class WeaponFixture {
public:
    explicit WeaponFixture(bool autoAttack = false)
    {
        Random::InitState(20240611u);
        GameObject::Create("Events")->AddComponent<EventManager>();
        level = GameObject::Create("Level")->AddComponent<LevelManager>();

        bulletTemplate = GameObject::CreatePrototype("Shot");
        bulletTemplate->AddComponent<DMG>()->DmgValue = kTemplateDamage;

        GameObject* const playerObject = GameObject::Create("Player");
        playerObject->transform().SetPosition(Vector3{0.0f, -6.0f, 0.0f});
        GameObject* const muzzle = GameObject::Create("Muzzle", &playerObject->transform());
        muzzle->transform().SetLocalPosition(Vector3{0.0f, 1.0f, 0.0f});
        player = playerObject->AddComponent<Character>();
        player->Team = Character::CharacterTeam::Player;
        attributes = playerObject->AddComponent<PlayerAttributes>();
        holder = playerObject->AddComponent<PlayerWeapon>();
        holder->AutoAttack = autoAttack;
        holder->BulletSpawnPos = &muzzle->transform();
        level->CurrentPlayer = player;
    }
    ~WeaponFixture() { GameObject::DestroyPrototype(bulletTemplate); }
    WeaponFixture(const WeaponFixture&) = delete;
    WeaponFixture& operator=(const WeaponFixture&) = delete;

    // A shooter configuration that fires one bullet per shot at the owner's spawn point.
    std::shared_ptr<ShooterConfig> MakeShooterConfig(int bulletsPerShot = 1)
    {
        auto pattern = std::make_shared<IdleSpawner>();
        pattern->ShootCount = bulletsPerShot;
        pattern->ShootInterval = 0.0f;
        auto config = std::make_shared<ShooterConfig>();
        config->name = "one shot";
        config->Bullet = TemplateRef("", bulletTemplate);
        config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        kept.push_back(pattern);
        kept.push_back(config);
        return config;
    }

    std::shared_ptr<const WeaponConfig> MakeWeaponConfig(const std::string& name, int type = 0, float interval = 1.0f,
                                                   std::vector<int> rows = {})
    {
        auto config = std::make_shared<WeaponConfig>();
        config->name = name;
        config->WeaponName = name;
        config->Type = type;
        config->AttackInterval = interval;
        config->shooter = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(MakeShooterConfig()));
        for (const int added : rows) config->upgradeDatas.push_back(WeaponUpgradeDatas{added});
        kept.push_back(config);
        return config;
    }

    Character* AddEnemy(Vector3 position = Vector3{0.0f, 4.0f, 0.0f})
    {
        GameObject* const go = GameObject::Create("Enemy");
        go->transform().SetPosition(position);
        Character* const enemy = go->AddComponent<Character>();
        enemy->Team = Character::CharacterTeam::Enemy;
        level->RegisterEnemy(enemy);
        return enemy;
    }

    // The bullets in the scene, oldest first.
    std::vector<DMG*> Bullets() const { return FindObjectsOfType<DMG>(); }
    int BulletCount() const { return static_cast<int>(Bullets().size()); }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            ++frame;
        }
    }

    // World first: everything below lives in it.
    World world;
    LevelManager* level = nullptr;
    GameObject* bulletTemplate = nullptr;
    Character* player = nullptr;
    PlayerAttributes* attributes = nullptr;
    PlayerWeapon* holder = nullptr;
    int frame = 0;
    std::vector<std::shared_ptr<const void>> kept;
};

} // namespace game::weapon_test
