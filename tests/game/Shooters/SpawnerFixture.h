#pragma once

// A shooter firing one pattern for a test owner, through the real road (the
// configuration's pattern, the shooter's chains, the bullet creator), driven
// frame by frame at a fixed frame time and seed. Every bullet the shooter
// finishes is noted through the shooter's per-bullet hook, and its pose is
// read at the end of the call or frame that placed it, before anything moves it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletSpawners/BulletSpawner.h"
#include "game/Shooters/IProcessBullet.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "tests/game/Managers/LevelTestKit.h"
#include "tests/game/Shooters/ShooterTestKit.h"

namespace game::spawner_test {

inline constexpr float kFrame = 0.02f;
inline constexpr uint32_t kSeed = 20240611u;

// The shooter's owner and the host of its bursts; sees every finished bullet.
class SpawnOwner final : public Behaviour, public IShooterOwner, public IProcessBullet {
    ENGINE_COMPONENT(SpawnOwner)
public:
    std::vector<Ref<GameObject>> made;
    // Called with the bullet's number (from 0) right after it is finished.
    std::function<void(int)> onBullet;

    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }
    void ProcessBullet(GameObject& Obj) override
    {
        made.emplace_back(&Obj);
        if (onBullet) onBullet(static_cast<int>(made.size()) - 1);
    }
};

struct Pose {
    Vector3 position;
    Vector3 up;
    Vector3 right;
    Vector3 forward;
    Quaternion rotation;
    int frame = 0; // 0: inside the firing call; k: in the k-th frame after it
};

// (cos, sin, 0) of a ring angle in degrees, from +x toward +y.
inline Vector3 Dir(double degrees)
{
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0.0f};
}
// The heading of a rotation made from an up-angle (from +y, positive toward -x).
inline Vector3 HeadingOfUpAngle(double degrees) { return Dir(degrees + 90.0); }
inline Vector3 Unit(Vector3 v) { return v / v.Magnitude(); }
inline Vector3 TurnedAboutZ(Vector3 v, double degrees)
{
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z};
}
// Signed angle in degrees from a to b about +Z (XY parts only).
inline double AngleFromTo(Vector3 a, Vector3 b)
{
    return std::atan2(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x,
                      static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) *
           180.0 / 3.14159265358979323846;
}

using shooter_kit::Near;

template <class Kind>
std::shared_ptr<Kind> MakePattern(int count, float interval)
{
    auto pattern = std::make_shared<Kind>();
    pattern->ShootCount = count;
    pattern->ShootInterval = interval;
    return pattern;
}

class SpawnerTest : public ::testing::Test {
protected:
    SpawnerTest()
    {
        Random::InitState(kSeed);
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        bulletTemplate = GameObject::CreatePrototype("Shot");
        GameObject* const ownerObject = GameObject::Create("Owner");
        ownerObject->transform().SetPosition(Vector3{1.0f, 2.0f, 0.0f});
        owner = ownerObject->AddComponent<SpawnOwner>();
    }
    ~SpawnerTest() override { GameObject::DestroyPrototype(bulletTemplate); }

    // A new shooter whose configuration fires `pattern` with the test's bullet template.
    std::shared_ptr<Shooter> MakeShooter(std::shared_ptr<BulletSpawner> pattern)
    {
        auto config = std::make_shared<ShooterConfig>();
        config->name = "test";
        config->Bullet = TemplateRef("", bulletTemplate);
        config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        kept.push_back(pattern);
        kept.push_back(config);
        std::shared_ptr<Shooter> shooter = config->InitializeShooter();
        shooter->iShooterOwner = owner;
        shooter->iProcessBulletObj = owner;
        return shooter;
    }

    // Fires the way a weapon does and notes the bullets the call made.
    void Fire(Shooter& shooter)
    {
        shooter.shooterAttack();
        Note();
    }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            ++frame;
            Note();
        }
    }
    bool BurstRunning() { return world.Routines().Count() != 0; }
    // Ticks until no burst runs; returns the frame in which the last one ended.
    int RunToEnd(int maxFrames = 400)
    {
        while (BurstRunning() && frame < maxFrames) Tick();
        EXPECT_FALSE(BurstRunning()) << "burst still running after " << maxFrames << " frames";
        return frame;
    }
    // Ticks until no burst runs, moving the owner by `step` before every frame;
    // returns where it stood in each frame, [0] being the firing call's.
    std::vector<Vector3> RunWhileTheOwnerWalks(Vector3 step)
    {
        std::vector<Vector3> places{OwnerPoint()};
        while (BurstRunning()) {
            owner->transform().SetPosition(OwnerPoint() + step);
            places.push_back(OwnerPoint());
            Tick();
        }
        return places;
    }
    // Starts over for another burst: forgets the bullets and the frame count.
    void Forget()
    {
        for (const Ref<GameObject>& bullet : owner->made)
            if (GameObject* const go = bullet.Get()) Destroy(go);
        owner->made.clear();
        owner->onBullet = {};
        poses.clear();
        world.Tick(kFrame);
        frame = 0;
    }

    Character* SetPlayer(Vector3 position) { return level_kit::SetPlayer(*level, position); }
    Character* AddEnemy(Vector3 position) { return level_kit::AddEnemy(*level, position); }

    Vector3 OwnerPoint() const { return owner->transform().Position(); }
    int Made() const { return static_cast<int>(owner->made.size()); }

    // World first: everything below lives in it.
    World world;
    LevelManager* level = nullptr;
    GameObject* bulletTemplate = nullptr;
    SpawnOwner* owner = nullptr;
    std::vector<Pose> poses;
    int frame = 0;
    std::vector<std::shared_ptr<const void>> kept;

private:
    void Note()
    {
        while (poses.size() < owner->made.size()) {
            const GameObject* const bullet = owner->made[poses.size()].Get();
            Pose pose;
            pose.frame = frame;
            if (bullet != nullptr) {
                const Transform& t = bullet->transform();
                pose.position = t.Position();
                pose.up = t.Up();
                pose.right = t.Right();
                pose.forward = t.Forward();
                pose.rotation = t.Rotation();
            }
            poses.push_back(pose);
        }
    }
};

} // namespace game::spawner_test
